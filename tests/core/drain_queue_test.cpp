#include "core/drain_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace mirolt::core {
namespace {

TEST(DrainQueueTest, AsksForOneDrainerUntilItFindsTheQueueEmpty) {
  DrainQueue<int> queue;
  EXPECT_TRUE(queue.Push(1));
  EXPECT_FALSE(queue.Push(2)) << "the first drainer is still running";
  EXPECT_EQ(queue.Take(), 1);
  EXPECT_EQ(queue.Take(), 2);
  EXPECT_FALSE(queue.Push(3)) << "the drainer has not yet found the queue empty";
  EXPECT_EQ(queue.Take(), 3);
  EXPECT_EQ(queue.Take(), std::nullopt);
  EXPECT_TRUE(queue.Push(4)) << "the drainer stopped, so the next item needs a new one";
}

TEST(DrainQueueTest, ReplacingDropsWhatWaitsAndStartsNothingWhenEmpty) {
  DrainQueue<int> queue;
  EXPECT_FALSE(queue.Replace({}));
  EXPECT_TRUE(queue.Replace({1, 2}));
  EXPECT_FALSE(queue.Replace({7}));
  EXPECT_EQ(queue.Take(), 7);
  EXPECT_EQ(queue.Take(), std::nullopt);
}

}  // namespace
}  // namespace mirolt::core
