#include "ui/canvas/rectangle_object.h"

#include <QPainter>
#include <QPainterPath>

namespace mirolt::canvas {

RectangleObject::RectangleObject(const QColor& fill, QWidget* parent)
    : QWidget(parent), m_fill(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectangleObject::SetFillColor(const QColor& color) {
  if (m_fill == color) return;
  m_fill = color;
  update();
}

void RectangleObject::SetStrokeColor(const QColor& color) {
  if (m_stroke == color) return;
  m_stroke = color;
  update();
}

void RectangleObject::SetStrokeWidth(float width) {
  if (m_strokeWidth == width) return;
  m_strokeWidth = width;
  update();
}

void RectangleObject::SetCornerRadius(float radius) {
  if (m_radius == radius) return;
  m_radius = radius;
  update();
}

void RectangleObject::SetMinSize(const QSize& size) {
  if (m_minSize == size) return;
  m_minSize = size;
  updateGeometry();
}

void RectangleObject::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool stroked = m_strokeWidth > 0 && m_stroke.alpha() > 0;
  // The stroke is centred on the edge of the area inside half its width, so it stays inside
  // the widget.
  const qreal inset = stroked ? m_strokeWidth / 2.0 : 0.0;
  const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  const qreal radius = std::clamp<qreal>(m_radius - inset, 0.0,
                                         std::min(area.width(), area.height()) / 2.0);
  QPainterPath path;
  path.addRoundedRect(area, radius, radius);
  painter.fillPath(path, m_fill);
  if (stroked) {
    painter.strokePath(path, QPen(m_stroke, m_strokeWidth));
  }
}

}  // namespace mirolt::canvas
