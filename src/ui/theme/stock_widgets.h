#pragma once

class QApplication;
class QString;

namespace mirolt::theme {

// Gives the stock Qt widgets (line and text edits, combo boxes, sliders, check boxes, scroll
// bars, the file dialog) a palette and style sheet built from the current theme in the
// current variant, so that they sit on glass. Call once after the theme is installed.
void ApplyThemeToApplication(QApplication& app);

// Start-up in one call: makes ThemeForVariantSetting(variantSetting) the current theme
// ("dark", "light", anything else follows the system) and applies it to the stock widgets.
void InstallTheme(QApplication& app, const QString& variantSetting);

}  // namespace mirolt::theme
