// The baseline of the memory and start-up benchmark (bench/memory-startup): the smallest Qt
// Widgets program, one empty QWidget shown at the viewer's window size. It reports its first
// painted frame with the viewer's own rule and then idles until it is ended.
#include "app/first_frame_watch.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(1280, 768);
  mirolt::app::FirstFrameWatch watch(mirolt::app::SayFirstFrame);
  window.show();
  return application.exec();
}
