#pragma once

class QApplication;
class QString;

namespace mirolt::theme {

// Gives the stock Qt widgets (line and text edits, combo boxes, sliders, check boxes, scroll
// bars, the file dialog) a palette and style sheet built from the current theme in the
// current variant, so that they sit on glass. Call once after the theme is installed.
void ApplyThemeToApplication(QApplication& app);

// The style sheet part of ApplyThemeToApplication alone.
void ApplyThemeStyleSheet(QApplication& app);

// Start-up in one call: makes ThemeForVariantSetting(variantSetting) the current theme
// ("dark", "light", anything else follows the system) and applies it to the stock widgets.
void InstallTheme(QApplication& app, const QString& variantSetting);

// InstallTheme for a window still to be built: all but the style sheet, which
// ApplyThemeStyleSheet adds once the window's widgets exist and before it is shown. While an
// application style sheet is set, Qt re-styles every widget put into a parent together with all
// of its children, so a window built under one pays for its widgets many times over; added
// afterwards, the sheet reaches each widget once, when the widget is polished on show.
void InstallThemeBeforeWidgets(QApplication& app, const QString& variantSetting);

}  // namespace mirolt::theme
