#include "core/dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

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

TEST(Dispatch, MainThreadHandOverBeforeTheLoopRunsAtOnce) {
  bool ran = false;
  RunOnUi([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace mirolt::core
