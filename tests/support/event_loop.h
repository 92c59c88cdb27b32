#pragma once

#include <QEventLoop>
#include <QTimer>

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

}  // namespace mirolt::test
