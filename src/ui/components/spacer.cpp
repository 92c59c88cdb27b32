/*
 * Builds a parentless transparent rectangle whose minimum height is `spacing` rounded, so 7.5
 * gives 8.
 */
#include "ui/components/spacer.h"

#include "ui/canvas/rectangle_object.h"

#include <cmath>

namespace mirolt::components {

QWidget* Spacer(float spacing) {
  auto* gap = new canvas::RectangleObject(Qt::transparent);
  gap->SetMinSize(QSize(0, static_cast<int>(std::lround(spacing))));
  return gap;
}

}  // namespace mirolt::components
