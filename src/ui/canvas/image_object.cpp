#include "ui/canvas/image_object.h"

#include "ui/canvas/shapes.h"

#include <QPainter>
#include <QTimerEvent>

namespace mirolt::canvas {
namespace {

constexpr int kReleaseAfterBlendMs = 1500;

}  // namespace

ImageObject::ImageObject(const QImage& image, QWidget* parent) : CanvasObject(parent), m_image(image) {}

void ImageObject::SetImage(const QImage& image) {
  m_image = image;
  if (m_mode == FillMode::Original) updateGeometry();
  dropBlend();
}

void ImageObject::SetFillMode(FillMode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  updateGeometry();
  dropBlend();
}

void ImageObject::SetTranslucency(double translucency) {
  translucency = std::clamp(translucency, 0.0, 1.0);
  if (m_translucency == translucency) return;
  m_translucency = translucency;
  dropBlend();
}

void ImageObject::SetBackdrop(Backdrop backdrop) {
  if (m_backdrop == backdrop) return;
  m_backdrop = backdrop;
  setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop != Backdrop::None);
  dropBlend();
}

void ImageObject::SetReload(ReloadFunc reload) {
  m_reload = std::move(reload);
  dropBlend();
}

void ImageObject::dropBlend() {
  m_blend = QPixmap();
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
  if (m_backdrop == Backdrop::WindowColour) {
    QPainter painter(this);
    paintBlend(painter);
    return;
  }
  if (m_image.isNull() || m_translucency >= 1.0) return;
  QPainter painter(this);
  painter.setClipRect(rect());
  paintPicture(painter, QRectF(rect()), QSizeF(m_image.size()) / m_image.devicePixelRatio());
}

void ImageObject::paintPicture(QPainter& painter, const QRectF& area, const QSizeF& natural) const {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(1.0 - m_translucency);
  painter.drawImage(TargetRect(m_mode, natural, area), m_image);
}

void ImageObject::paintBlend(QPainter& painter) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixelSize(qRound(width() * ratio), qRound(height() * ratio));
  if (m_blend.size() != pixelSize || m_blend.devicePixelRatio() != ratio) {
    if (m_image.isNull() && m_reload) m_image = m_reload();
    QImage blend(pixelSize, QImage::Format_RGB32);
    blend.fill(palette().color(QPalette::Window));
    if (!m_image.isNull() && !pixelSize.isEmpty()) {
      QPainter blendPainter(&blend);
      paintPicture(blendPainter, QRectF(QPointF(0, 0), pixelSize),
                   QSizeF(m_image.size()) / m_image.devicePixelRatio() * ratio);
    }
    m_blend = QPixmap::fromImage(blend);
    m_blend.setDevicePixelRatio(ratio);
    if (m_reload) m_release.start(kReleaseAfterBlendMs, this);
  }
  painter.drawPixmap(0, 0, m_blend);
}

void ImageObject::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_release.timerId()) {
    CanvasObject::timerEvent(event);
    return;
  }
  m_release.stop();
  if (m_reload) m_image = QImage();
}

}  // namespace mirolt::canvas
