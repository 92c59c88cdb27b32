/*
 * Paints the window from one cached pixmap: each paint compares the cache with the widget's size
 * in device pixels and its pixel ratio, and rebuilds it on a mismatch. A rebuild fetches the
 * photograph again if it was let go, blends it and restarts the release timer.
 */
#include "app/background_view.h"

#include "ui/canvas/shapes.h"

#include <QPainter>

namespace mirolt::app {
namespace {

constexpr int kPhotoLingerMs = 1500;

}  // namespace

BackgroundView::BackgroundView(QImage photo, std::function<QImage()> reload, double translucency, QWidget* parent)
    : QWidget(parent), m_photo(std::move(photo)), m_reload(std::move(reload)), m_translucency(translucency) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_release.setSingleShot(true);
  m_release.setInterval(kPhotoLingerMs);
  connect(&m_release, &QTimer::timeout, this, [this] {
    // Without a reload function this is the only copy, and dropping it would leave later rebuilds
    // with the bare window colour.
    if (m_reload) m_photo = QImage();
  });
}

void BackgroundView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixelSize(qRound(width() * ratio), qRound(height() * ratio));
  if (m_cache.size() != pixelSize || m_cache.devicePixelRatio() != ratio) rebuildCache(pixelSize, ratio);
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_cache);
}

void BackgroundView::rebuildCache(QSize pixelSize, qreal pixelRatio) {
  if (m_photo.isNull() && m_reload) m_photo = m_reload();
  QImage blend(pixelSize, QImage::Format_RGB32);
  blend.fill(palette().color(QPalette::Window));
  if (!m_photo.isNull() && !pixelSize.isEmpty()) {
    const QRectF target = canvas::CoverRect(m_photo.size(), QRectF(QPointF(0, 0), pixelSize));
    QPainter painter(&blend);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A translucency of 0.1 draws the photograph at 0.9 opacity.
    painter.setOpacity(1.0 - m_translucency);
    painter.drawImage(target, m_photo);
  }
  m_cache = QPixmap::fromImage(blend);
  m_cache.setDevicePixelRatio(pixelRatio);
  m_release.start();
}

}  // namespace mirolt::app
