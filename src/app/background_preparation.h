#pragma once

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
class BackgroundPreparation {
 public:
  // `name` is an embedded photograph as the configuration names it; `sigma` the glass blur.
  BackgroundPreparation(const std::string& name, double sigma);

  // The blurred photograph, shared by every glass configuration that draws it; a null image when
  // the photograph did not decode.
  std::shared_future<QImage> Blurred() const { return m_blurred; }

  // The full-size photograph the first time, waiting for it if need be; a null image after that,
  // so whoever takes it decides how long its pixels live.
  QImage TakePhoto();

 private:
  std::future<QImage> m_photo;
  std::shared_future<QImage> m_blurred;
};

}  // namespace mirolt::app
