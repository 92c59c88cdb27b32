#include "core/dispatch.h"
#include "core/later_once.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <future>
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
  RunBlocking([&] {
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

struct Pool {
  const char* name;
  std::function<void(std::function<void()>, std::function<void()>)> run;
  int bound;
};

const std::vector<Pool>& pools() {
  static const std::vector<Pool> all = {{"cpu", RunOnPool, PoolBound()}, {"blocking", RunBlocking, BlockingBound()}};
  return all;
}

// Many tasks at once on either pool never run more than its bound together, all of them run, and
// the count of running tasks covers them until the last has returned.
TEST(Dispatch, EachPoolRunsEveryTaskNeverMoreThanItsBoundAtOnce) {
  struct Seen {
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    std::atomic<int> done = 0;
  };
  std::vector<Seen> seen(pools().size());
  const auto noteMost = [](std::atomic<int>& most, int now) {
    for (int known = most; now > known && !most.compare_exchange_weak(known, now);) {
    }
  };
  const int rounds = 4;
  for (int round = 0; round < rounds; ++round) {
    for (size_t p = 0; p < pools().size(); ++p) {
      for (int i = 0; i < pools()[p].bound; ++i) {
        pools()[p].run(
            [&, p] {
              noteMost(seen[p].most, ++seen[p].running);
              std::this_thread::sleep_for(std::chrono::milliseconds(2));
              --seen[p].running;
              ++seen[p].done;
            },
            {});
      }
    }
  }
  EXPECT_GT(RunningTasks(), 0);
  ASSERT_TRUE(WaitOnUiUntil([&] { return RunningTasks() == 0; }));
  for (size_t p = 0; p < pools().size(); ++p) {
    EXPECT_EQ(seen[p].done, rounds * pools()[p].bound) << pools()[p].name;
    EXPECT_GE(seen[p].most, 1) << pools()[p].name;
    EXPECT_LE(seen[p].most, pools()[p].bound) << pools()[p].name;
  }
}

// Every CPU thread waiting for a transfer does not hold the transfer up: the blocking pool has
// threads of its own.
TEST(Dispatch, CpuTasksMayWaitForABlockingTaskQueuedAfterThem) {
  // Shared with the tasks, so that a failure here leaves none of them waiting on a dead frame.
  auto transferred = std::make_shared<std::promise<void>>();
  const std::shared_future<void> transfer = transferred->get_future().share();
  auto waited = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < PoolBound(); ++i) {
    RunOnPool([transfer, waited] {
      transfer.wait();
      ++*waited;
    });
  }
  RunBlocking([transferred] { transferred->set_value(); });
  ASSERT_TRUE(WaitOnUiUntil([&] { return RunningTasks() == 0; }));
  EXPECT_EQ(*waited, PoolBound());
}

// Asked for three times in one turn of a running event loop, the call runs once, in a later
// turn; asked again after it ran, it runs again; a call whose owner let it go never runs.
TEST(Dispatch, LaterOnceRunsOnceHoweverOftenAskedAndNeverAfterItsOwner) {
  int runs = 0;
  LaterOnce later([&runs] { ++runs; });
  auto gone = std::make_unique<LaterOnce>([&runs] { runs += 100; });
  QEventLoop loop;
  RunBlocking([&] {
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
  for (const Pool& pool : pools()) {
    for (const Case& c : cases) {
      test::LogCapture log;
      std::atomic<bool> handled{false};
      pool.run(c.task, [&] {
        handled = true;
        if (c.handlerThrows) throw std::runtime_error("second");
      });
      ASSERT_TRUE(WaitOnUiUntil([&] { return handled && log.Lines().size() == c.lines.size(); }))
          << pool.name << ": " << c.name;
      EXPECT_EQ(log.Lines(), c.lines) << pool.name << ": " << c.name;
    }
  }
}

}  // namespace
}  // namespace mirolt::core
