#include "ui/canvas/image_object.h"

#include "ui/canvas/shapes.h"

#include <QPainter>

namespace mirolt::canvas {

ImageObject::ImageObject(const QImage& image, QWidget* parent) : CanvasObject(parent), m_image(image) {}

void ImageObject::SetImage(const QImage& image) {
  m_image = image;
  if (m_mode == FillMode::Original) updateGeometry();
  update();
}

void ImageObject::SetFillMode(FillMode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  updateGeometry();
  update();
}

void ImageObject::SetTranslucency(double translucency) {
  translucency = std::clamp(translucency, 0.0, 1.0);
  if (m_translucency == translucency) return;
  m_translucency = translucency;
  update();
}

QSize ImageObject::minimumSizeHint() const {
  if (m_mode == FillMode::Original && !m_image.isNull()) {
    const QSizeF natural = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    return MinSize().expandedTo(natural.toSize());
  }
  return MinSize();
}

QRectF ImageObject::TargetRect(FillMode mode, const QSizeF& imageSize, const QRectF& area) {
  if (imageSize.isEmpty()) return area;
  QSizeF size;
  switch (mode) {
    case FillMode::Stretch: return area;
    case FillMode::Contain: size = imageSize.scaled(area.size(), Qt::KeepAspectRatio); break;
    case FillMode::Cover: return CoverRect(imageSize, area);
    case FillMode::Original: size = imageSize; break;
  }
  return QRectF(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

void ImageObject::paintEvent(QPaintEvent*) {
  if (m_image.isNull() || m_translucency >= 1.0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(1.0 - m_translucency);
  const QSizeF natural = QSizeF(m_image.size()) / m_image.devicePixelRatio();
  painter.setClipRect(rect());
  painter.drawImage(TargetRect(m_mode, natural, QRectF(rect())), m_image);
}

}  // namespace mirolt::canvas
