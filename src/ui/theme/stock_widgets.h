#pragma once

class QApplication;

namespace mirolt::theme {

// Gives the stock Qt widgets (line and text edits, combo boxes, sliders, check boxes, scroll
// bars, the file dialog) a palette and style sheet built from the current theme in the
// current variant, so that they sit on glass. Call once after the theme is installed.
void ApplyThemeToApplication(QApplication& app);

}  // namespace mirolt::theme
