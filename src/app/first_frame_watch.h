#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace mirolt::app {

// Calls `painted` once, right after the first frame of the application has been painted and
// handed to the window system. Qt paints a frame and flushes it within one event, so a call
// queued from the first paint event runs once that frame is out. Header-only so that the
// benchmark's minimal window measures and reports with exactly the same rule as the viewer.
class FirstFrameWatch final : public QObject {
 public:
  explicit FirstFrameWatch(std::function<void()> painted, QObject* parent = nullptr)
      : QObject(parent), m_painted(std::move(painted)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { m_painted(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_painted;
  bool m_seen = false;
};

// What the benchmark reads at the first frame: the CPU time spent until then by the whole process
// and by the window's thread (in milliseconds, where the system can tell them), then the
// milestone itself. CPU time does not depend on how busy the rest of the machine is.
inline void SayFirstFrame() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  const auto milliseconds = [](clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
  };
  std::printf("probe: first-frame-cpu %.2f %.2f\n", milliseconds(CLOCK_PROCESS_CPUTIME_ID),
              milliseconds(CLOCK_THREAD_CPUTIME_ID));
#endif
  std::printf("probe: first-frame\n");
  std::fflush(stdout);
}

}  // namespace mirolt::app
