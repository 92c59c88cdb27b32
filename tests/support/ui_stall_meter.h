#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace mirolt::test {

// How long the window would have stood still: a 10 ms timer on the UI thread records the
// longest gap between its ticks while the event loop runs the work under test.
class UiStallMeter {
 public:
  UiStallMeter() {
    m_ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
  }

  void Start() {
    m_clock.start();
    m_lastTick = 0;
    m_longest = 0;
    m_ticker.start(10);
  }
  // Counts the time since the last tick too: a stall at the very end is still a stall.
  void Stop() {
    tick();
    m_ticker.stop();
  }

  qint64 LongestMs() const { return m_longest; }
  qint64 ElapsedMs() const { return m_clock.elapsed(); }

 private:
  void tick() {
    const qint64 now = m_clock.elapsed();
    m_longest = std::max(m_longest, now - m_lastTick);
    m_lastTick = now;
  }

  QElapsedTimer m_clock;
  QTimer m_ticker;
  qint64 m_lastTick = 0;
  qint64 m_longest = 0;
};

}  // namespace mirolt::test
