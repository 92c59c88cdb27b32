#pragma once

#include "ui/theme/theme.h"

namespace mirolt::theme {

// The toolkit's built-in theme: stock colour roles in a light and a dark palette, the
// system UI font, the stock sizes and the stock icons.
class DefaultTheme : public Theme {
 public:
  QColor Color(const QString& name, Variant variant) const override;
  QFont Font(const TextStyle& style) const override;
  Resource Icon(const QString& name) const override;
  float Size(const QString& name) const override;
};

// The one shared DefaultTheme, created on first use.
const ThemePtr& DefaultThemeInstance();

}  // namespace mirolt::theme
