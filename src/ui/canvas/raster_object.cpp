#include "ui/canvas/raster_object.h"

#include <QPainter>

namespace mirolt::canvas {

RasterObject::RasterObject(Generator generator, QWidget* parent)
    : QWidget(parent), m_generator(std::move(generator)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RasterObject::SetGenerator(Generator generator) {
  m_generator = std::move(generator);
  update();
}

void RasterObject::SetMinSize(const QSize& size) {
  if (m_minSize == size) return;
  m_minSize = size;
  updateGeometry();
}

void RasterObject::paintEvent(QPaintEvent*) {
  if (!m_generator) return;
  const qreal dpr = devicePixelRatioF();
  const int pixelW = qRound(width() * dpr);
  const int pixelH = qRound(height() * dpr);
  if (pixelW <= 0 || pixelH <= 0) return;
  const QImage image = m_generator(pixelW, pixelH);
  if (image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QRectF(rect()), image);
}

}  // namespace mirolt::canvas
