#pragma once

#include <functional>

namespace mirolt::core {

// Queues fn to run on the UI thread, after every hand-over queued before it. On the main thread
// before the event loop runs, fn runs at once (start-up hand-overs); without an application
// object it also runs at once, which keeps plain unit tests simple.
void RunOnUi(std::function<void()> fn);

// Runs fn on a background thread of its own. Tasks may sleep or block on the network without
// holding up other tasks.
void RunTask(std::function<void()> fn);

// True on the thread that runs (or will run) the event loop.
bool IsUiThread();

// Test helper: processes UI hand-overs until pred() holds or the timeout passes. Returns pred().
bool WaitOnUiUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

}  // namespace mirolt::core
