#include "core/dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "core/log.h"
#include "core/thread_priority.h"

namespace mirolt::core {

bool IsUiThread() {
  auto* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnUi(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (app == nullptr) {
    fn();
    return;
  }
  bool loopRunning = app->thread()->loopLevel() > 0;
  if (QThread::currentThread() == app->thread() && !loopRunning) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

namespace {

std::atomic<int> runningTasks{0};

// Runs one step of a task; an exception that escapes it is logged and reported as false.
bool runCaught(const std::function<void()>& step, const char* what) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    Logf("WARN: {} failed: {}", what, Escape(error.what()));
  } catch (...) {
    Logf("WARN: {} failed", what);
  }
  return false;
}

}  // namespace

void RunTask(std::function<void()> fn, std::function<void()> onFailure) {
  // Counted before the thread exists, so a caller that starts a task and then reads the count
  // never sees 0 while the task is still to come.
  ++runningTasks;
  std::thread([fn = std::move(fn), onFailure = std::move(onFailure)] {
    if (!runCaught(fn, "background task") && onFailure) runCaught(onFailure, "background task's failure handler");
    --runningTasks;
  }).detach();
}

int PoolBound() { return std::max(2, QThread::idealThreadCount()); }

void RunOnPool(std::function<void()> fn) {
  // Never destroyed: a pool destroyed at exit would first run every task still waiting.
  static QThreadPool* const pool = [] {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(PoolBound());
    return made;
  }();
  ++runningTasks;
  pool->start([fn = std::move(fn)] {
    LowerThisThreadsPriority();
    runCaught(fn, "background task");
    --runningTasks;
  });
}

int RunningTasks() { return runningTasks.load(); }

bool WaitOnUiUntil(const std::function<bool()>& pred, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!pred()) {
    if (deadline.hasExpired()) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace mirolt::core
