#pragma once

#include "ui/canvas/canvas_object.h"

#include <QColor>

namespace mirolt::canvas {

// A filled, optionally stroked rectangle with rounded corners, drawn anti-aliased. Like every
// canvas object it does not take pointer events; they pass to what lies beneath.
class RectangleObject : public CanvasObject {
 public:
  explicit RectangleObject(const QColor& fill = Qt::transparent, QWidget* parent = nullptr);

  void SetFillColor(const QColor& color);
  void SetStrokeColor(const QColor& color);
  void SetStrokeWidth(float width);
  void SetCornerRadius(float radius);

  const QColor& FillColor() const { return m_fill; }
  const QColor& StrokeColor() const { return m_stroke; }
  float StrokeWidth() const { return m_strokeWidth; }
  float CornerRadius() const { return m_radius; }

  void Refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_fill;
  QColor m_stroke = Qt::transparent;
  float m_strokeWidth = 0;
  float m_radius = 0;
};

}  // namespace mirolt::canvas
