#include "core/version.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Mirolt Viewer");
  QApplication::setApplicationVersion(mirolt::kAppVersion);
  QMainWindow window;
  window.setWindowTitle("Mirolt Viewer");
  window.resize(1280, 768);
  window.show();
  return app.exec();
}
