#include "ui/glass_pane/glasspane.h"

#include <QPainter>
#include <QPointer>
#include <atomic>
#include <future>
#include <utility>

#include "core/dispatch.h"
#include "ui/canvas/shapes.h"

namespace mirolt::glass {

namespace {

QImage blankImage(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0) return {};
  QImage img(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

}  // namespace

// The first image's work, shared by the pane and the task. Whichever comes first claims it: the
// task, which then makes the image, or a paint, which then makes it on the spot instead of
// waiting behind the pool's queue.
struct GlassPane::FirstImage {
  GlassPlace place;
  std::atomic<bool> claimed = false;
  std::promise<QImage> made;
  std::shared_future<QImage> image = made.get_future().share();
};

GlassPane::GlassPane(GlassPaneConfigPtr cfg, QWidget* parent) : CanvasObject(parent), cfg_(std::move(cfg)) {}

GlassPane::~GlassPane() = default;

void GlassPane::RefreshPosition() { update(); }

void GlassPane::Refresh() {
  first_.reset();
  cachedBlurred_ = QImage();
  update();
}

void GlassPane::SetTintColor(std::optional<QColor> color) {
  if (cfg_) cfg_->TintColor = color;
}

bool GlassPane::hasTint() const { return cfg_ && cfg_->TintColor && cfg_->TintAlpha > 0; }

QColor GlassPane::tintNRGBA() const {
  if (!cfg_ || !cfg_->TintColor) return QColor(0, 0, 0, 0);
  const QRgba64 c = cfg_->TintColor->rgba64().premultiplied();
  const auto alpha = static_cast<uint8_t>(static_cast<int64_t>(cfg_->TintAlpha * 255));
  return QColor(c.red() >> 8, c.green() >> 8, c.blue() >> 8, alpha);
}

QPointF GlassPane::absolutePosition() const {
  if (isWindow()) return pos();
  return mapTo(window(), QPointF(0, 0));
}

QPointF GlassPane::backgroundAbsolutePosition() const {
  if (!cfg_ || !cfg_->BackgroundCanvas) return {0, 0};
  const QWidget* bg = cfg_->BackgroundCanvas;
  if (bg->isWindow()) return bg->pos();
  return bg->mapTo(bg->window(), QPointF(0, 0));
}

GlassPlace GlassPane::currentPlace(int64_t w, int64_t h) const {
  GlassPlace place{absolutePosition(), size(), backgroundAbsolutePosition(), QSizeF(), w, h};
  if (cfg_ && cfg_->BackgroundCanvas) place.backgroundSize = cfg_->BackgroundCanvas->size();
  return place;
}

QImage GlassPane::generateBlurred(int64_t w, int64_t h) {
  takeFirstImage();
  if (!cfg_) return blankImage(w, h);
  const GlassPlace place = currentPlace(w, h);
  if (!cachedBlurred_.isNull() && cachedPlace_ == place) return cachedBlurred_;
  // The previous image may share the scratch buffer; let it go so the buffer is rewritten in
  // place instead of being copied on write.
  cachedBlurred_ = QImage();
  const QImage made = MakeGlassImage(GlassInputOf(*cfg_, place), scratch_);
  // Nothing to show: drawn blank and not kept, so the background is looked for again next time.
  if (made.isNull()) return blankImage(w, h);
  cachedBlurred_ = made;
  cachedPlace_ = place;
  return made;
}

void GlassPane::resizeEvent(QResizeEvent* event) {
  CanvasObject::resizeEvent(event);
  // Only while the window is not on screen yet, when the whole window is being laid out: later a
  // new size comes with a paint right behind it, and the pool would only add a hand-over.
  if (!painted_ && !first_ && !window()->testAttribute(Qt::WA_Mapped)) prepareFirstImage();
}

void GlassPane::prepareFirstImage() {
  if (!cfg_ || !cfg_->BackgroundCanvas) return;
  const qreal ratio = devicePixelRatioF();
  const GlassPlace place = currentPlace(qRound(width() * ratio), qRound(height() * ratio));
  if (place.w <= 0 || place.h <= 0) return;
  auto first = std::make_shared<FirstImage>();
  first->place = place;
  first_ = first;
  // The task waits for the photograph's blur, queued on this pool before any window was built.
  core::RunOnPool(
      [first, input = GlassInputOf(*cfg_, place), pane = QPointer<GlassPane>(this)] {
        if (first->claimed.exchange(true)) return;
        GlassScratch scratch;
        const QImage image = MakeGlassImage(input, scratch);
        first->made.set_value(image);
        core::RunOnUi([pane, first, image] {
          if (pane && pane->first_ == first) pane->keepFirstImage(first, image);
        });
      },
      [first] {
        try {
          first->made.set_value(QImage());
        } catch (const std::future_error&) {
          // The image was made before the task failed.
        }
      });
}

void GlassPane::takeFirstImage() {
  if (!first_) return;
  // Not started yet: claimed here, and the image is made on the spot.
  if (!first_->claimed.exchange(true)) {
    first_.reset();
    return;
  }
  const std::shared_ptr<FirstImage> first = first_;
  keepFirstImage(first, first->image.get());
}

void GlassPane::keepFirstImage(const std::shared_ptr<FirstImage>& first, const QImage& image) {
  first_.reset();
  const qreal ratio = devicePixelRatioF();
  // Moved or resized while the image was made: the next paint makes one for where it is now.
  if (image.isNull() || currentPlace(qRound(width() * ratio), qRound(height() * ratio)) != first->place) return;
  cachedBlurred_ = image;
  cachedPlace_ = first->place;
}

void GlassPane::paintEvent(QPaintEvent*) {
  painted_ = true;
  QPainter painter(this);
  // The painter's scale is the device pixel ratio of whatever it paints on: the window's backing
  // store, or an image of another ratio when the window is rendered for a picture.
  const qreal dpr = painter.deviceTransform().m11();
  const QImage blurred = generateBlurred(qRound(width() * dpr), qRound(height() * dpr));
  painter.setRenderHint(QPainter::Antialiasing);
  if (!blurred.isNull()) paintGlass(painter, blurred);
  if (hasTint()) paintTint(painter);
}

// The crop comes with its corners already cut: painting it is one blend.
void GlassPane::paintGlass(QPainter& painter, const QImage& blurred) {
  painter.drawImage(QRectF(0, 0, width(), height()), blurred);
}

void GlassPane::paintTint(QPainter& painter) {
  const QRectF area(0, 0, width(), height());
  const float radius = cfg_->CornerRadius;
  if (radius <= 0) {
    painter.fillRect(area, tintNRGBA());
  } else {
    painter.fillPath(canvas::RoundedInsetPath(area, radius), tintNRGBA());
  }
}

}  // namespace mirolt::glass
