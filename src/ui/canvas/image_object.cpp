#include "ui/canvas/image_object.h"

#include "core/dispatch.h"
#include "ui/canvas/shapes.h"

#include <QPainter>
#include <QTimerEvent>

#include <memory>
#include <utility>

namespace mirolt::canvas {
namespace {

constexpr int kReleaseAfterBlendMs = 1500;

// Draws `picture`, whose natural size in the painter's units is `natural`, into `area`.
void drawPicture(QPainter& painter, const QImage& picture, FillMode mode, double translucency, const QRectF& area,
                 const QSizeF& natural) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(1.0 - translucency);
  painter.drawImage(ImageObject::TargetRect(mode, natural, area), picture);
}

// `picture` over the backdrop colour, in device pixels. Safe on any thread.
QImage blendOver(const QImage& picture, QSize pixelSize, qreal ratio, FillMode mode, double translucency,
                 const QColor& backdrop) {
  QImage blend(pixelSize, QImage::Format_RGB32);
  blend.fill(backdrop);
  if (!picture.isNull() && !pixelSize.isEmpty()) {
    QPainter painter(&blend);
    drawPicture(painter, picture, mode, translucency, QRectF(QPointF(0, 0), pixelSize),
                QSizeF(picture.size()) / picture.devicePixelRatio() * ratio);
  }
  return blend;
}

}  // namespace

ImageObject::ImageObject(const QImage& image, QWidget* parent) : CanvasObject(parent), m_image(image) {}

void ImageObject::SetImage(const QImage& image) {
  m_image = image;
  m_store = {};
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

void ImageObject::SetBlendStore(BlendStore store) {
  m_store = std::move(store);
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
  m_painted = true;
  if (m_backdrop == Backdrop::WindowColour) {
    QPainter painter(this);
    paintBlend(painter);
    return;
  }
  if (m_image.isNull() || m_translucency >= 1.0) return;
  QPainter painter(this);
  painter.setClipRect(rect());
  drawPicture(painter, m_image, m_mode, m_translucency, QRectF(rect()),
              QSizeF(m_image.size()) / m_image.devicePixelRatio());
}

void ImageObject::resizeEvent(QResizeEvent* event) {
  CanvasObject::resizeEvent(event);
  // Later sizes come with a paint right behind them (a window being resized): another thread
  // would only add a hand-over.
  if (!m_painted) prepareBlend();
}

ImageObject::BlendKey ImageObject::currentBlendKey() const {
  const qreal ratio = devicePixelRatioF();
  return {QSize(qRound(width() * ratio), qRound(height() * ratio)), ratio, m_mode, m_translucency,
          palette().color(QPalette::Window)};
}

void ImageObject::prepareBlend() {
  if (m_backdrop != Backdrop::WindowColour) return;
  const BlendKey key = currentBlendKey();
  if (key.pixelSize.isEmpty()) return;
  auto promise = std::make_shared<std::promise<BlendMade>>();
  // A blend asked for earlier hands its picture on, so the reload is called once, by one thread.
  std::shared_future<BlendMade> earlier = m_pending ? m_pending->made : std::shared_future<BlendMade>();
  m_pending = PendingBlend{key, promise->get_future().share()};
  // On the CPU pool, like the blend asked for earlier and the photograph's preparation, which
  // this one may wait for: both were queued before it there, so both have started when it runs.
  core::RunOnPool(
      [promise, earlier, picture = m_image, reload = m_reload, store = m_store, key]() mutable {
        if (QImage kept = store.load ? store.load(key) : QImage(); !kept.isNull()) {
          promise->set_value({std::move(picture), std::move(kept)});
          return;
        }
        if (picture.isNull() && earlier.valid()) picture = earlier.get().picture;
        if (picture.isNull() && reload) picture = reload();
        const QImage blend = blendOver(picture, key.pixelSize, key.ratio, key.mode, key.translucency, key.backdrop);
        promise->set_value({std::move(picture), blend});
        // Kept once the window has it.
        if (store.save && !blend.isNull()) store.save(key, blend);
      },
      [promise] {
        try {
          promise->set_value({});
        } catch (const std::future_error&) {
          // The value was set before the task failed.
        }
      });
}

QImage ImageObject::takePreparedBlend(const BlendKey& key) {
  const PendingBlend pending = *std::exchange(m_pending, std::nullopt);
  const BlendMade& made = pending.made.get();
  if (m_image.isNull()) m_image = made.picture;
  // The picture, the size or a setting may have changed since it was asked for.
  if (pending.key != key || made.picture.cacheKey() != m_image.cacheKey()) return QImage();
  return made.blend;
}

void ImageObject::paintBlend(QPainter& painter) {
  const BlendKey key = currentBlendKey();
  if (m_blend.size() != key.pixelSize || m_blend.devicePixelRatio() != key.ratio) {
    QImage blend = m_pending ? takePreparedBlend(key) : QImage();
    if (blend.isNull()) {
      if (m_image.isNull() && m_reload) m_image = m_reload();
      blend = blendOver(m_image, key.pixelSize, key.ratio, m_mode, m_translucency, key.backdrop);
    }
    m_blend = QPixmap::fromImage(blend);
    m_blend.setDevicePixelRatio(key.ratio);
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
