#include "app/app_metadata.h"

#include "assets/resources.h"
#include "core/version.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace mirolt::app {

void RegisterAppMetadata(QApplication& application) {
  QApplication::setApplicationName(kAppName);
  QApplication::setApplicationVersion(kAppVersion);
  QGuiApplication::setDesktopFileName(kAppIdentifier);
  application.setProperty(kIdentifierProperty, kAppIdentifier);
  application.setProperty(kBuildNumberProperty, kAppBuildNumber);
  application.setProperty(kReleaseBuildProperty, false);

  QPixmap logo;
  logo.loadFromData(assets::Logo().Content, "PNG");
  QApplication::setWindowIcon(QIcon(logo));
}

}  // namespace mirolt::app
