#pragma once

#include <QColor>

namespace mirolt::theme {

// Returns c as non-premultiplied 8-bit RGBA with its alpha multiplied by `alpha` (0…1),
// truncated toward zero: an opaque colour at 0.5 gets alpha 127.
QColor ColorWithAlpha(const QColor& c, float alpha);

}  // namespace mirolt::theme
