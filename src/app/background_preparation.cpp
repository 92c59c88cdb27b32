#include "app/background_preparation.h"

#include "config/configuration.h"
#include "core/build_stamp.h"
#include "core/dispatch.h"
#include "ui/glass_pane/blur.h"

#include <QString>

#include <utility>

namespace mirolt::app {
namespace {

// Both results of the worker. A promise left unkept (the task failed part way) is kept with a
// null image, which both readers take as "no photograph".
struct Promises {
  std::promise<QImage> photo;
  std::promise<QImage> blurred;
  bool photoKept = false;
  bool blurredKept = false;

  void keepPhoto(QImage image) {
    photo.set_value(std::move(image));
    photoKept = true;
  }
  void keepBlurred(const QImage& image) {
    blurred.set_value(image);
    blurredKept = true;
  }
  void keepTheRestNull() {
    if (!photoKept) keepPhoto(QImage());
    if (!blurredKept) keepBlurred(QImage());
  }
};

constexpr const char* kBlurredSlot = "background-blurred";
constexpr const char* kBlendSlot = "background-blend";

// Exact texts: a kept form is used only for exactly the values it was made with.
std::string numberText(double value) { return QString::number(value, 'g', 17).toStdString(); }

std::string blendKeyText(const canvas::ImageObject::BlendKey& key) {
  return std::to_string(key.pixelSize.width()) + "x" + std::to_string(key.pixelSize.height()) + " ratio " +
         numberText(key.ratio) + " mode " + std::to_string(static_cast<int>(key.mode)) + " translucency " +
         numberText(key.translucency) + " backdrop " + key.backdrop.name(QColor::HexArgb).toStdString();
}

}  // namespace

BackgroundPreparation::BackgroundPreparation(const std::string& name, double sigma, PixelCache cache)
    : m_cache(std::move(cache)) {
  if (m_cache.Keeps()) {
    const std::string build = core::BuildStamp();
    if (!build.empty()) m_keyPrefix = "photo " + name + " build " + build;
  }
  const std::string blurredKey = m_keyPrefix.empty() ? std::string() : m_keyPrefix + " blur " + numberText(sigma);
  auto promises = std::make_shared<Promises>();
  m_photo = promises->photo.get_future();
  m_blurred = promises->blurred.get_future().share();
  // On the CPU pool, queued before the window that waits for it is built: the glass panes' first
  // images and the background's blend, which wait for it there, start after it.
  core::RunOnPool(
      [promises, name, sigma, cache = m_cache, blurredKey] {
        if (!blurredKey.empty()) {
          if (QImage kept = cache.Load(kBlurredSlot, blurredKey); !kept.isNull()) {
            promises->keepPhoto(QImage());
            promises->keepBlurred(kept);
            return;
          }
        }
        QImage photo = config::DecodeBackgroundImage(name);
        // Handed over first: the window background can blend it while the blur runs.
        promises->keepPhoto(photo);
        QImage blurred = photo.isNull() ? QImage() : glass::PreBlurImage(photo, sigma);
        // Let go before the blur is handed over, so that whoever took the photograph holds the
        // only copy of its pixels from then on.
        photo = QImage();
        promises->keepBlurred(blurred);
        if (!blurredKey.empty() && !blurred.isNull()) cache.Save(kBlurredSlot, blurredKey, blurred);
      },
      [promises] { promises->keepTheRestNull(); });
}

QImage BackgroundPreparation::TakePhoto() { return m_photo.valid() ? m_photo.get() : QImage(); }

canvas::ImageObject::BlendStore BackgroundPreparation::BlendStore() const {
  if (m_keyPrefix.empty()) return {};
  const auto keyOf = [prefix = m_keyPrefix](const canvas::ImageObject::BlendKey& key) {
    return prefix + " blend " + blendKeyText(key);
  };
  return {[cache = m_cache, keyOf](const auto& key) { return cache.Load(kBlendSlot, keyOf(key)); },
          [cache = m_cache, keyOf](const auto& key, const QImage& blend) { cache.Save(kBlendSlot, keyOf(key), blend); }};
}

}  // namespace mirolt::app
