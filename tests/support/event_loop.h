#pragma once

#include "core/dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

#include <functional>

namespace mirolt::test {

// Runs `step` from inside a running event loop, so hand-overs are queued as in the viewer,
// and keeps the loop turning until `done()` holds or `timeoutMs` passes. Returns done(). The
// timeout is a hang guard, generous because a busy machine can be many times slower.
inline bool RunInEventLoop(const std::function<void()>& step, const std::function<bool()>& done,
                           int timeoutMs = 30000) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, step);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Turns the event loop until every background task has returned, then handles what they handed
// over; a task started by a hand-over is waited for in turn. False if that takes longer than the
// hang guard. A check that something late does not happen belongs after this, once nothing can
// still arrive.
inline bool FinishBackgroundWork(int guardMs = 60000) {
  const QDeadlineTimer deadline(guardMs);
  do {
    const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
    if (!core::WaitOnUiUntil([] { return core::RunningTasks() == 0; }, left)) return false;
    QCoreApplication::processEvents();
  } while (core::RunningTasks() != 0);
  return true;
}

}  // namespace mirolt::test
