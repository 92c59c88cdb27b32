#pragma once

#include <functional>

namespace mirolt::core {

// Queues fn to run on the UI thread, after every hand-over queued before it. On the main thread
// before the event loop runs, fn runs at once (start-up hand-overs); without an application
// object it also runs at once, which keeps plain unit tests simple.
void RunOnUi(std::function<void()> fn);

// Runs fn on a background thread of its own. Tasks may sleep or block on the network without
// holding up other tasks. No exception leaves a task: one that escapes fn is logged ("WARN:
// background task failed: ...") and then onFailure, when given, runs on the same thread to put
// whatever the task was doing into its failed state (a collection load into invalid file).
void RunTask(std::function<void()> fn, std::function<void()> onFailure = {});

// Runs fn on the shared pool for CPU work: at most PoolBound() pool tasks run at once, at a low
// priority that leaves the UI thread the cores it needs; the others wait in the order they came.
// For work that neither sleeps nor waits on the network (RunTask is for those). Exceptions are
// logged as RunTask's are.
void RunOnPool(std::function<void()> fn);
// How many pool tasks run at once at most: the machine's cores, and never fewer than two.
int PoolBound();

// How many tasks started by RunTask or RunOnPool have not returned yet. A task's last hand-over is queued
// before it returns, so once this reads 0 the UI thread has every result that was sent.
int RunningTasks();

// True on the thread that runs (or will run) the event loop.
bool IsUiThread();

// Test helper: processes UI hand-overs until pred() holds or the timeout passes. Returns pred().
// The timeout only guards against a hang: on a busy machine work that takes milliseconds alone
// can take seconds.
bool WaitOnUiUntil(const std::function<bool()>& pred, int timeoutMs = 30000);

}  // namespace mirolt::core
