#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program owns one application object, so widget tests, UI hand-overs and image
// plug-ins work the same way as in the viewer. Tests run on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // What windows keep between runs goes to a folder of this run, not the user's cache.
  const QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
