#pragma once

#include "ui/theme/theme.h"

namespace mirolt::theme {

// The off-white used for text drawn on glass.
inline constexpr QRgb kWhiteTextColor = qRgba(240, 240, 240, 255);

// "foreground" is always the off-white; everything else is the default theme's.
class WhiteTextOverride : public Theme {
 public:
  QColor Color(const QString& name, Variant variant) const override;
  QFont Font(const TextStyle& style) const override;
  Resource Icon(const QString& name) const override;
  float Size(const QString& name) const override;
};

// The override given to labels on glass: WhiteTextOverride pinned to the light variant.
ThemePtr GlassLabelTheme();

}  // namespace mirolt::theme
