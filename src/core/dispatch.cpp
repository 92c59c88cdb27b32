#include "core/dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <thread>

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

void RunTask(std::function<void()> fn) {
  std::thread(std::move(fn)).detach();
}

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
