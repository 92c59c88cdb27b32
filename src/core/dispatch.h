#pragma once

#include <functional>

namespace mirolt::core {

// Queues fn to run on the UI thread, after every hand-over queued before it. On the main thread
// before the event loop runs, fn runs at once (start-up hand-overs); without an application
// object it also runs at once, which keeps plain unit tests simple.
void RunOnUi(std::function<void()> fn);

// Background work runs on two bounded pools, each starting its tasks in the order they came.
// A task may wait for a task queued before it on the same pool (that one has started already),
// and a CPU task may wait for a blocking one, but never the other way round: a blocking task that
// waited for CPU work, or any task that waited for one queued after it, could hold every thread
// of its pool while the work it waits for sits in the queue.
//
// No exception leaves a task: one that escapes fn is logged ("WARN: background task failed:
// ...") and then onFailure, when given, runs on the same thread to put whatever the task was doing
// into its failed state (a collection load into invalid file).

// Runs fn on the shared pool for CPU work (decoding, blurring, sorting): at most PoolBound() of
// its tasks run at once, at a low priority that leaves the UI thread the cores it needs.
void RunOnPool(std::function<void()> fn, std::function<void()> onFailure = {});
// How many CPU tasks run at once at most: the machine's cores, and never fewer than two.
int PoolBound();

// Runs fn on the small pool for blocking transfers: downloads, and reading or writing whole files
// that may sit on a slow disk or a network share. At most BlockingBound() of its tasks run at
// once, at normal priority, so a slow transfer holds up neither the CPU work nor the others long.
void RunBlocking(std::function<void()> fn, std::function<void()> onFailure = {});
int BlockingBound();

// How many tasks of either pool have not returned yet. A task's last hand-over is queued before
// it returns, so once this reads 0 the UI thread has every result that was sent.
int RunningTasks();

// True on the thread that runs (or will run) the event loop.
bool IsUiThread();

// Test helper: processes UI hand-overs until pred() holds or the timeout passes. Returns pred().
// The timeout only guards against a hang: on a busy machine work that takes milliseconds alone
// can take seconds.
bool WaitOnUiUntil(const std::function<bool()>& pred, int timeoutMs = 30000);

}  // namespace mirolt::core
