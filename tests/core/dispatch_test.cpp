#include "core/dispatch.h"
#include "core/later_once.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <memory>
#include <mutex>
#include <vector>

#include "support/log_capture.h"

namespace mirolt::core {
namespace {

TEST(Dispatch, HandOversFromATaskRunOnTheUiThreadInOrder) {
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<bool> allOnUi{true};
  RunTask([&] {
    for (int i = 0; i < 50; ++i) {
      RunOnUi([&, i] {
        if (!IsUiThread()) allOnUi = false;
        std::lock_guard lock(mutex);
        order.push_back(i);
      });
    }
  });
  ASSERT_TRUE(WaitOnUiUntil([&] {
    std::lock_guard lock(mutex);
    return order.size() == 50;
  }));
  EXPECT_TRUE(allOnUi);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

// Many pool tasks at once never run more than the bound together; all of them run.
TEST(Dispatch, PoolRunsEveryTaskNeverMoreThanItsBoundAtOnce) {
  const int tasks = 4 * PoolBound();
  std::atomic<int> running = 0;
  std::atomic<int> most = 0;
  std::atomic<int> done = 0;
  for (int i = 0; i < tasks; ++i) {
    RunOnPool([&] {
      const int now = ++running;
      for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      --running;
      ++done;
    });
  }
  ASSERT_TRUE(WaitOnUiUntil([&] { return done == tasks && RunningTasks() == 0; }));
  EXPECT_GE(most, 1);
  EXPECT_LE(most, PoolBound());
}

// Asked for three times in one turn of a running event loop, the call runs once, in a later
// turn; asked again after it ran, it runs again; a call whose owner let it go never runs.
TEST(Dispatch, LaterOnceRunsOnceHoweverOftenAskedAndNeverAfterItsOwner) {
  int runs = 0;
  LaterOnce later([&runs] { ++runs; });
  auto gone = std::make_unique<LaterOnce>([&runs] { runs += 100; });
  QEventLoop loop;
  RunTask([&] {
    RunOnUi([&] {
      for (int i = 0; i < 3; ++i) later.Ask();
      gone->Ask();
      EXPECT_TRUE(later.Pending());
      EXPECT_EQ(runs, 0) << "not in the asking turn";
      gone.reset();
      RunOnUi([&] {
        EXPECT_EQ(runs, 1);
        later.Ask();
        RunOnUi([&] { loop.quit(); });
      });
    });
  });
  loop.exec();
  EXPECT_EQ(runs, 2) << "asked again after it ran";
  EXPECT_FALSE(later.Pending());
}

TEST(Dispatch, MainThreadHandOverBeforeTheLoopRunsAtOnce) {
  bool ran = false;
  RunOnUi([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// An exception thrown on a background task would end the process; it ends only the task, is
// logged, and hands over to the task's failure handler.
TEST(Dispatch, AnExceptionEndsOnlyItsTaskAndRunsTheFailureHandler) {
  struct Case {
    std::string name;
    std::function<void()> task;
    bool handlerThrows;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"out of memory", [] { throw std::bad_alloc(); }, false,
       {"WARN: background task failed: std::bad_alloc\n"}},
      {"runtime error", [] { throw std::runtime_error("disk on fire"); }, false,
       {"WARN: background task failed: disk on fire\n"}},
      {"not an exception class", [] { throw 42; }, false, {"WARN: background task failed\n"}},
      {"the handler throws too", [] { throw std::runtime_error("first"); }, true,
       {"WARN: background task failed: first\n", "WARN: background task's failure handler failed: second\n"}},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    std::atomic<bool> handled{false};
    RunTask(c.task, [&] {
      handled = true;
      if (c.handlerThrows) throw std::runtime_error("second");
    });
    ASSERT_TRUE(WaitOnUiUntil([&] { return handled && log.Lines().size() == c.lines.size(); })) << c.name;
    EXPECT_EQ(log.Lines(), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace mirolt::core
