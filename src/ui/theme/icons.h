#pragma once

#include "ui/theme/theme.h"

#include <QIcon>
#include <QPixmap>

namespace mirolt::theme {

// The program's own icons, created on first use and shared for the whole process.
const Resource& IconHome();                   // "house-light.svg"
const Resource& IconCalendar();               // "calendar-dots-light.svg"
const Resource& IconFaders();                 // "gear-light.svg"
const Resource& IconQuestion();               // "question-light.svg"
const Resource& IconArrowLeft();              // "arrow-left"
const Resource& IconFolderOpen();             // "folder-open"
const Resource& IconCloudArrowDown();         // "cloud-arrow-down"
const Resource& IconArrowCounterClockwise();  // "arrow-counter-clockwise"

// Stock icon names the default theme answers.
inline constexpr char IconNameInfo[] = "info";
inline constexpr char IconNameDocumentSave[] = "documentSave";
inline constexpr char IconNameHome[] = "home";
inline constexpr char IconNameCalendar[] = "calendar";
inline constexpr char IconNameSettings[] = "settings";
inline constexpr char IconNameHelp[] = "help";
inline constexpr char IconNameArrowBack[] = "arrowBack";
inline constexpr char IconNameNavigateBack[] = "navigateBack";
inline constexpr char IconNameNavigateNext[] = "navigateNext";
inline constexpr char IconNameList[] = "list";
inline constexpr char IconNameFolder[] = "folder";
inline constexpr char IconNameFolderOpen[] = "folderOpen";
inline constexpr char IconNameFile[] = "file";
inline constexpr char IconNameCancel[] = "cancel";
inline constexpr char IconNameConfirm[] = "confirm";
inline constexpr char IconNameSearch[] = "search";
inline constexpr char IconNameMenuDropDown[] = "menuDropDown";
inline constexpr char IconNameWarning[] = "warning";
inline constexpr char IconNameComputer[] = "computer";

// The default theme's stock icon of that name, or null.
Resource StockIcon(const QString& name);

// Rasterises the SVG at size × size units for device pixel ratio dpr, with its fill replaced
// by `color`. A null resource gives a null pixmap.
QPixmap RenderIcon(const Resource& icon, int size, const QColor& color, qreal dpr);

// A QIcon that draws the resource in `color` at whatever size it is asked for, with a paler
// colour in the disabled mode.
QIcon ThemedIcon(const Resource& icon, const QColor& color);

// ThemedIcon in the widget's theme "foreground" colour.
QIcon ThemedIcon(const QWidget* widget, const Resource& icon);

}  // namespace mirolt::theme
