/*
 * Paints a rounded rectangle from a stored fill, stroke colour, stroke width and corner radius.
 * Each setter ignores an unchanged value and otherwise stores it and schedules a repaint, where
 * the paint handler reads all four.
 */
#include "ui/canvas/rectangle_object.h"

#include "ui/canvas/shapes.h"

#include <QPainter>

namespace mirolt::canvas {

RectangleObject::RectangleObject(const QColor& fill, QWidget* parent)
    : CanvasObject(parent), m_fill(fill) {}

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

void RectangleObject::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A fully transparent stroke counts as none, so the fill then reaches the widget's edge. A
  // visible stroke 4 wide insets the path by 2.
  const bool stroked = m_strokeWidth > 0 && m_stroke.alpha() > 0;
  // The stroke is centred on the edge of the area inside half its width, so it stays inside
  // the widget.
  const QPainterPath path = RoundedInsetPath(rect(), m_radius, stroked ? m_strokeWidth / 2.0 : 0.0);
  painter.fillPath(path, m_fill);
  if (stroked) {
    painter.strokePath(path, QPen(m_stroke, m_strokeWidth));
  }
}

}  // namespace mirolt::canvas
