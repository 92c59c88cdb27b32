#include "ui/canvas/shapes.h"

#include <algorithm>

namespace mirolt::canvas {
namespace {

// How much an image of `image` size is scaled to cover an area of `area` size: enough for both
// sides, so the longer one overflows.
qreal coverScale(const QSizeF& image, const QSizeF& area) {
  return std::max(area.width() / image.width(), area.height() / image.height());
}

}  // namespace

QPainterPath RoundedInsetPath(const QRectF& rect, qreal radius, qreal inset) {
  const QRectF area = rect.adjusted(inset, inset, -inset, -inset);
  const qreal r = std::clamp<qreal>(radius - inset, 0.0, std::min(area.width(), area.height()) / 2.0);
  QPainterPath path;
  path.addRoundedRect(area, r, r);
  return path;
}

QRectF CoverRect(const QSizeF& image, const QRectF& area) {
  if (image.isEmpty()) return area;
  const QSizeF size = image * coverScale(image, area.size());
  return QRectF(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                size.width(), size.height());
}

QRectF CoveredPart(const QSizeF& image, const QSizeF& area) {
  if (image.isEmpty() || area.isEmpty()) return QRectF(QPointF(0, 0), image);
  const QSizeF shown = area / coverScale(image, area);
  return QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
}

}  // namespace mirolt::canvas
