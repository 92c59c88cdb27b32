#include "ui/canvas/raster_object.h"

#include <QPaintEngine>
#include <QPainter>

namespace mirolt::canvas {

RasterObject::RasterObject(Generator generator, QWidget* parent)
    : CanvasObject(parent), m_generator(std::move(generator)) {}

void RasterObject::SetGenerator(Generator generator) {
  m_generator = std::move(generator);
  update();
}

void RasterObject::paintEvent(QPaintEvent*) {
  if (!m_generator) return;
  QPainter painter(this);
  // The ratio of the surface really painted on (the backing store, or the image of a grab or
  // render at another scale); painter.device() would be this widget under redirection.
  const qreal dpr = painter.paintEngine()->paintDevice()->devicePixelRatioF();
  const int pixelW = qRound(width() * dpr);
  const int pixelH = qRound(height() * dpr);
  if (pixelW <= 0 || pixelH <= 0) return;
  const QImage image = m_generator(pixelW, pixelH);
  if (image.isNull()) return;
  painter.drawImage(QRectF(rect()), image);
}

}  // namespace mirolt::canvas
