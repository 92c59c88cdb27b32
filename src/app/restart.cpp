/*
 * Restarts the program in two steps: a process-wide flag is set and the event loop told to end,
 * then a later call reads the flag and launches a detached process that outlives this one.
 */
#include "app/restart.h"

#include "core/log.h"

#include <QCoreApplication>
#include <QProcess>

namespace mirolt::app {
namespace {

bool g_restartRequested = false;

}  // namespace

void RequestRestart() {
  g_restartRequested = true;
  QCoreApplication::quit();
}

void RestartIfRequested(const QStringList& arguments) {
  if (!g_restartRequested) return;
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
    core::Logf("WARN: the program could not be started again");
  }
}

}  // namespace mirolt::app
