#include <QApplication>

#include <gtest/gtest.h>

// Every test program owns one application object, so widget tests, UI hand-overs and image
// plug-ins work the same way as in the viewer. Tests run on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
