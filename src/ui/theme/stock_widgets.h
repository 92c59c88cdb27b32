#pragma once

class QApplication;
class QString;

namespace mirolt::theme {

// Start-up in one call: makes ThemeForVariantSetting(variantSetting) the current theme
// ("dark", "light", anything else follows the system) and gives the stock Qt widgets (line and
// text edits, combo boxes, sliders, check boxes, scroll bars, the file dialog) a palette, style
// and style sheet built from it, so that they sit on glass.
void InstallTheme(QApplication& app, const QString& variantSetting);

// The style sheet part of InstallTheme alone, for the current theme.
void ApplyThemeStyleSheet(QApplication& app);

// InstallTheme for a window still to be built: all but the style sheet, which
// ApplyThemeStyleSheet adds once the window's widgets exist and before it is shown. While an
// application style sheet is set, Qt re-styles every widget put into a parent together with all
// of its children, so a window built under one pays for its widgets many times over; added
// afterwards, the sheet reaches each widget once, when the widget is polished on show.
void InstallThemeBeforeWidgets(QApplication& app, const QString& variantSetting);

}  // namespace mirolt::theme
