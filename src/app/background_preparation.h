#pragma once

#include "app/pixel_cache.h"
#include "ui/canvas/image_object.h"

#include <QImage>

#include <future>
#include <memory>
#include <string>

namespace mirolt::app {

// Decodes the configured photograph and blurs it for the glass on a worker thread, started as
// soon as the configuration is read, so that the window's widgets are built meanwhile and the
// first paint waits only for what is still missing. Each form is handed out on its own, so the
// full-size photograph is freed once the window background has drawn from it, while the much
// longer-lived blurred form stays with the glass.
//
// Both costly forms that every start makes the same way are kept in `cache` between runs: the
// blurred photograph, and (through BlendStore) the window background's blend. A start that finds
// the blur kept does not decode the photograph at all unless the blend needs it.
class BackgroundPreparation {
 public:
  // `name` is an embedded photograph as the configuration names it; `sigma` the glass blur.
  BackgroundPreparation(const std::string& name, double sigma, PixelCache cache = PixelCache());

  // The blurred photograph, shared by every glass configuration that draws it; a null image when
  // the photograph did not decode.
  std::shared_future<QImage> Blurred() const { return m_blurred; }

  // The full-size photograph the first time, waiting for it if need be; a null image after that,
  // so whoever takes it decides how long its pixels live. Null, too, when the blur was found
  // kept: the photograph was not decoded then.
  QImage TakePhoto();

  // Where the window background keeps its blend of this photograph between runs.
  canvas::ImageObject::BlendStore BlendStore() const;

 private:
  PixelCache m_cache;
  // The photograph and the build that made the kept forms; empty when nothing is kept.
  std::string m_keyPrefix;
  std::future<QImage> m_photo;
  std::shared_future<QImage> m_blurred;
};

}  // namespace mirolt::app
