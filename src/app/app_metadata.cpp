#include "app/app_metadata.h"

#include "assets/resources.h"
#include "core/version.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace mirolt::app {
namespace {

// Docks and task switchers show the window icon at 256 pixels at most; the logo's 512 would only
// cost memory in the program and in the window system.
constexpr QSize kWindowIconSize{256, 256};

}  // namespace

void RegisterAppMetadata(QApplication& application) {
  QApplication::setApplicationName(kAppName);
  QApplication::setApplicationVersion(kAppVersion);
  QGuiApplication::setDesktopFileName(kAppIdentifier);
  application.setProperty(kIdentifierProperty, kAppIdentifier);
  application.setProperty(kBuildNumberProperty, kAppBuildNumber);
  application.setProperty(kReleaseBuildProperty, false);
}

void SetApplicationIcon() {
  QByteArray bytes = assets::Logo().Content;
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "PNG");
  // Read as the PNG it is, without first asking every image plugin (and loading it) whether it
  // knows the bytes better.
  reader.setAutoDetectImageFormat(false);
  reader.setScaledSize(kWindowIconSize);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
}

}  // namespace mirolt::app
