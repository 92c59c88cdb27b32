#include "app/background_preparation.h"

#include "config/configuration.h"
#include "core/dispatch.h"
#include "ui/glass_pane/blur.h"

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

}  // namespace

BackgroundPreparation::BackgroundPreparation(const std::string& name, double sigma) {
  auto promises = std::make_shared<Promises>();
  m_photo = promises->photo.get_future();
  m_blurred = promises->blurred.get_future().share();
  core::RunTask(
      [promises, name, sigma] {
        QImage photo = config::DecodeBackgroundImage(name);
        // Handed over first: the window background can blend it while the blur runs.
        promises->keepPhoto(photo);
        QImage blurred = photo.isNull() ? QImage() : glass::PreBlurImage(photo, sigma);
        // Let go before the blur is handed over, so that whoever took the photograph holds the
        // only copy of its pixels from then on.
        photo = QImage();
        promises->keepBlurred(blurred);
      },
      [promises] { promises->keepTheRestNull(); });
}

QImage BackgroundPreparation::TakePhoto() { return m_photo.valid() ? m_photo.get() : QImage(); }

}  // namespace mirolt::app
