#pragma once

// Driving the viewer's real window frame by frame from a benchmark, and what the frames show:
// the gaps between them and the window thread's CPU per turn.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace mirolt::bench {

inline constexpr int kFrameMs = 16;
// A run of frames that has not finished after this long is reported as failed.
inline constexpr int kScenarioLimitMs = 120'000;

// The longest and the 99th percentile of a series of figures.
struct Spread {
  double longestMs = 0;
  double p99Ms = 0;
};

inline Spread spreadOf(std::vector<double> figures) {
  if (figures.empty()) return {};
  std::sort(figures.begin(), figures.end());
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(figures.size())));
  return {figures.back(), figures[std::max<size_t>(rank, 1) - 1]};
}

// The gaps between frames, and the UI thread's CPU time in each turn: every event the
// application delivers (a hand-over, a click, a paint), with what it sends on inside it.
struct FrameGaps {
  Spread gap;
  Spread turnCpu;
  double totalCpuMs = 0;
  int frames = 0;
};

inline double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times the UI thread's CPU per delivered event while a scenario runs; the machine's other load
// does not lengthen these figures as it does the gaps.
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  std::vector<double>* turns = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    if (turns == nullptr || m_depth > 0 || QThread::currentThread() != thread()) {
      return QApplication::notify(receiver, event);
    }
    ++m_depth;
    const double start = threadCpuMs();
    const bool handled = QApplication::notify(receiver, event);
    turns->push_back(threadCpuMs() - start);
    --m_depth;
    return handled;
  }

 private:
  int m_depth = 0;
};

inline TimedApplication* timedApp() { return static_cast<TimedApplication*>(qApp); }

// Runs frames until `step` (given the frame's number) returns false; every frame paints the
// window after its step. Returns nothing when the limit passed first.
inline std::optional<FrameGaps> runFrames(QWidget& window, const std::function<bool(int frame)>& step) {
  std::vector<double> gaps;
  std::vector<double> turns;
  timedApp()->turns = &turns;
  QElapsedTimer clock;
  QEventLoop loop;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  qint64 last = -1;
  int frame = 0;
  bool finished = false;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0) gaps.push_back(static_cast<double>(now - last) / 1e6);
    last = now;
    if (!step(frame++)) {
      finished = true;
      loop.quit();
      return;
    }
    // The paint is a turn of its own, as the window's own update would be.
    QMetaObject::invokeMethod(&window, [&window] { window.repaint(); }, Qt::QueuedConnection);
  });
  QTimer::singleShot(kScenarioLimitMs, &loop, &QEventLoop::quit);
  clock.start();
  ticker.start(kFrameMs);
  loop.exec();
  timedApp()->turns = nullptr;
  if (!finished) return std::nullopt;
  const double total = std::accumulate(turns.begin(), turns.end(), 0.0);
  return FrameGaps{spreadOf(gaps), spreadOf(std::move(turns)), total, static_cast<int>(gaps.size())};
}

// A scroll bar's wheel walk: three rows a frame, down to the end and back up.
inline bool walk(QScrollBar* bar, int step, int frame, int& direction) {
  if (bar == nullptr) return true;
  if (direction == 0) direction = 1;
  bar->setValue(bar->value() + direction * step);
  if (direction > 0 && bar->value() >= bar->maximum()) direction = -1;
  return !(direction < 0 && bar->value() <= bar->minimum() && frame > 0);
}

// The offscreen platform warns each time a page asks the window to follow its size hints; the
// warnings would drown the table.
inline void DropPlatformNoise() {
  static QtMessageHandler standard = nullptr;
  standard = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (standard) standard(type, context, message);
  });
}

}  // namespace mirolt::bench
