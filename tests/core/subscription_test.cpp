#include "core/subscription.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirolt::core {
namespace {

TEST(Subscription, EndsWithItsHolderWhetherDestroyedMovedOrCancelled) {
  ListenerSet<const std::string&> set;
  std::vector<std::string> heard;
  {
    Subscription kept = set.Add([&](const std::string& v) { heard.push_back("kept " + v); });
    Subscription moved = set.Add([&](const std::string& v) { heard.push_back("moved " + v); });
    Subscription target = std::move(moved);
    Subscription cancelled = set.Add([&](const std::string& v) { heard.push_back("cancelled " + v); });
    cancelled.Cancel();
    set.NotifyAll(std::string("1"));
    EXPECT_EQ(set.Count(), 2u);
    // Assigning over a live subscription ends the one it held.
    target = Subscription();
    set.NotifyAll(std::string("2"));
  }
  set.NotifyAll(std::string("3"));
  EXPECT_EQ(heard, (std::vector<std::string>{"kept 1", "moved 1", "kept 2"}));
  EXPECT_EQ(set.Count(), 0u);
}

TEST(Subscription, AListenerCancelledDuringANotificationIsNotCalledAfterwards) {
  ListenerSet<> set;
  std::vector<std::string> heard;
  std::optional<Subscription> second;
  Subscription first = set.Add([&] {
    heard.push_back("first");
    second.reset();  // an earlier listener tears down a later one, as a page rebuild does
  });
  second = set.Add([&] { heard.push_back("second"); });
  Subscription self;
  self = set.Add([&] {
    heard.push_back("self");
    self.Cancel();  // and a listener may end its own subscription while it runs
  });
  set.NotifyAll();
  set.NotifyAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "first"}));
}

TEST(Subscription, OutlivesItsListAndClearedListsLeaveItEmpty) {
  Subscription orphan;
  {
    ListenerSet<int> set;
    orphan = set.Add([](int) {});
    Subscription cleared = set.Add([](int) { FAIL() << "a cleared listener was called"; });
    set.Clear();
    set.NotifyAll(1);
    EXPECT_EQ(set.Count(), 0u);
  }
  orphan.Cancel();  // the list is gone: nothing to remove, nothing to crash on
}

}  // namespace
}  // namespace mirolt::core
