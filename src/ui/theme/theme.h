#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QWidget;

namespace mirolt::theme {

// The toolkit numbers its variants dark = 0 and light = 1; any other value reads as dark.
using Variant = unsigned int;
inline constexpr Variant VariantDark = 0;
inline constexpr Variant VariantLight = 1;

// Colour roles. The first group are the stock roles every theme answers; the last three are
// roles only this program's widgets ask for.
inline constexpr char ColorNameBackground[] = "background";
inline constexpr char ColorNameButton[] = "button";
inline constexpr char ColorNameDisabledButton[] = "disabledButton";
inline constexpr char ColorNameDisabled[] = "disabled";
inline constexpr char ColorNameError[] = "error";
inline constexpr char ColorNameFocus[] = "focus";
inline constexpr char ColorNameForeground[] = "foreground";
inline constexpr char ColorNameHeaderBackground[] = "headerBackground";
inline constexpr char ColorNameHover[] = "hover";
inline constexpr char ColorNameHyperlink[] = "hyperlink";
inline constexpr char ColorNameInputBackground[] = "inputBackground";
inline constexpr char ColorNameInputBorder[] = "inputBorder";
inline constexpr char ColorNameMenuBackground[] = "menuBackground";
inline constexpr char ColorNameOverlayBackground[] = "overlayBackground";
inline constexpr char ColorNamePlaceholder[] = "placeholder";
inline constexpr char ColorNamePressed[] = "pressed";
inline constexpr char ColorNamePrimary[] = "primary";
inline constexpr char ColorNameScrollBar[] = "scrollBar";
inline constexpr char ColorNameSelection[] = "selection";
inline constexpr char ColorNameSeparator[] = "separator";
inline constexpr char ColorNameShadow[] = "shadow";
inline constexpr char ColorNameSuccess[] = "success";
inline constexpr char ColorNameWarning[] = "warning";
inline constexpr char ColorNameForeground2[] = "ColorNameForeground2";
inline constexpr char ColorNameClickableLabelBackground[] = "ClickableLabelBackground";
inline constexpr char ColorNameVerticalTabBackground[] = "VerticalTabBackgroundColor";

// Size names (units). An unknown name is 0.
inline constexpr char SizeNameText[] = "text";                    // 14
inline constexpr char SizeNameHeadingText[] = "headingText";      // 24
inline constexpr char SizeNameSubHeadingText[] = "subHeadingText";  // 18
inline constexpr char SizeNameCaptionText[] = "captionText";      // 11
inline constexpr char SizeNamePadding[] = "padding";              // 4
inline constexpr char SizeNameInnerPadding[] = "innerPadding";    // 8
inline constexpr char SizeNameInlineIcon[] = "inlineIcon";        // 20
inline constexpr char SizeNameLineSpacing[] = "lineSpacing";      // 4
inline constexpr char SizeNameScrollBar[] = "scrollBar";          // 12
inline constexpr char SizeNameScrollBarSmall[] = "scrollBarSmall";  // 4
inline constexpr char SizeNameSeparatorThickness[] = "separatorThickness";  // 1
inline constexpr char SizeNameInputBorder[] = "inputBorder";      // 1
inline constexpr char SizeNameInputRadius[] = "inputRadius";      // 5
inline constexpr char SizeNameSelectionRadius[] = "selectionRadius";  // 3

// The text style a font is asked for.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool monospace = false;
  bool symbol = false;
  int tabWidth = 0;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const TextStyle&) const = default;
};

// A named SVG document. Icons are shared by pointer, so the same picture asked for under two
// names is the same object; the bytes carry a white fill that drawing replaces.
struct SvgResource {
  QString name;
  QByteArray bytes;
};
using Resource = std::shared_ptr<const SvgResource>;

class Theme {
 public:
  virtual ~Theme() = default;

  virtual QColor Color(const QString& name, Variant variant) const = 0;
  // A font in the theme's family for the style; its pixel size is the theme's "text" size.
  virtual QFont Font(const TextStyle& style) const = 0;
  // Null when the theme has no icon of that name.
  virtual Resource Icon(const QString& name) const = 0;
  virtual float Size(const QString& name) const = 0;
};
using ThemePtr = std::shared_ptr<const Theme>;

// The application theme; the default theme until one is set. UI thread only.
const ThemePtr& CurrentTheme();
void SetCurrentTheme(ThemePtr theme);

// The variant the operating system prefers, decided once from the platform palette's window
// colour (a light window means light). Computed on first call, before the application's
// palette is themed, and kept.
Variant CurrentVariant();

// Per-widget overrides: a widget and all its descendants use `theme` instead of the current
// one. Pass null to remove the override.
void SetThemeOverride(QWidget* widget, ThemePtr theme);
// The override of the widget or its nearest ancestor that has one, else CurrentTheme().
ThemePtr ThemeFor(const QWidget* widget);

// Lookups through ThemeFor(widget) in CurrentVariant(); widget may be null.
QColor ThemeColor(const QWidget* widget, const QString& name);
float ThemeSize(const QWidget* widget, const QString& name);
QFont ThemeFont(const QWidget* widget, const TextStyle& style = {});
Resource ThemeIcon(const QWidget* widget, const QString& name);

}  // namespace mirolt::theme
