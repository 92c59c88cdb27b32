/*
 * Scales the alpha a colour already has, so a half-transparent colour faded by half keeps a
 * quarter.
 */
#include "ui/theme/color_alpha.h"

namespace mirolt::theme {

QColor ColorWithAlpha(const QColor& c, float alpha) {
  const QColor rgb = c.toRgb();
  const float scaled = static_cast<float>(rgb.alpha()) * alpha;
  return QColor(rgb.red(), rgb.green(), rgb.blue(), static_cast<int>(scaled));
}

}  // namespace mirolt::theme
