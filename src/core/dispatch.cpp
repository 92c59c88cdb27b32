#include "core/dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>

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

// Counted before the task is queued, so a caller that starts a task and then reads the count
// never sees 0 while the task is still to come.
enum class Priority { Low, Normal };

void startCounted(QThreadPool& pool, Priority priority, std::function<void()> fn, std::function<void()> onFailure) {
  ++runningTasks;
  pool.start([priority, fn = std::move(fn), onFailure = std::move(onFailure)] {
    if (priority == Priority::Low) LowerThisThreadsPriority();
    if (!runCaught(fn, "background task") && onFailure) runCaught(onFailure, "background task's failure handler");
    --runningTasks;
  });
}

// Never destroyed: a pool destroyed at exit would first run every task still waiting.
QThreadPool& boundedPool(int bound) {
  auto* made = new QThreadPool;
  made->setMaxThreadCount(bound);
  return *made;
}

constexpr int kBlockingBound = 4;

}  // namespace

int PoolBound() { return std::max(2, QThread::idealThreadCount()); }

void RunOnPool(std::function<void()> fn, std::function<void()> onFailure) {
  static QThreadPool& pool = boundedPool(PoolBound());
  startCounted(pool, Priority::Low, std::move(fn), std::move(onFailure));
}

int BlockingBound() { return kBlockingBound; }

void RunBlocking(std::function<void()> fn, std::function<void()> onFailure) {
  static QThreadPool& pool = boundedPool(BlockingBound());
  startCounted(pool, Priority::Normal, std::move(fn), std::move(onFailure));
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
