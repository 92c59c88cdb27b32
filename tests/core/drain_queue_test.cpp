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

// With room for two drainers, work for two starts two, and a drainer that found the queue empty
// is made up for by the next item; never more than two run.
TEST(DrainQueueTest, StartsAsManyDrainersAsThereIsWorkUpToItsBound) {
  DrainQueue<int> queue(2);
  EXPECT_EQ(queue.Push(1), 1);
  EXPECT_EQ(queue.Push(2), 1) << "room for a second drainer";
  EXPECT_EQ(queue.Push(3), 0) << "two are running";
  EXPECT_EQ(queue.Replace({4, 5, 6}), 0);
  EXPECT_EQ(queue.Take(), 4);
  EXPECT_EQ(queue.Take(), 5);
  EXPECT_EQ(queue.Take(), 6);
  EXPECT_EQ(queue.Take(), std::nullopt) << "one drainer stops";
  EXPECT_EQ(queue.Replace({7, 8}), 1) << "one still runs";
  EXPECT_EQ(queue.Take(), 7);
  EXPECT_EQ(queue.Take(), 8);
  EXPECT_EQ(queue.Take(), std::nullopt);
  EXPECT_EQ(queue.Take(), std::nullopt) << "both stopped";
  EXPECT_EQ(queue.Replace({9, 10, 11}), 2);
}

}  // namespace
}  // namespace mirolt::core
