#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

namespace mirolt::canvas {

// The rounded rectangle `inset` units inside `rect`, its corner radius reduced by the inset so
// it stays concentric with the outer corners, and never more than half the shorter side. A line
// of width 2 × inset drawn along it stays inside `rect`.
QPainterPath RoundedInsetPath(const QRectF& rect, qreal radius, qreal inset = 0);

// Where an image of `image` size lands when it covers `area`: aspect ratio kept, centred, as
// small as fills the area (the overflow on one axis is cut equally on both sides).
QRectF CoverRect(const QSizeF& image, const QRectF& area);

// The part of an image of `image` size (in its own pixels) that shows when it covers an area of
// `area` size: the inverse of CoverRect, from the same scale, so that whatever draws the visible
// part (the glass) and whatever draws the whole image clipped (the background) agree.
QRectF CoveredPart(const QSizeF& image, const QSizeF& area);

}  // namespace mirolt::canvas
