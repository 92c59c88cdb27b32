#include "core/observable.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace mirolt::core {
namespace {

TEST(ObservableList, NotifiesOnRegistrationAndOnEveryContentChange) {
  ObservableList<std::string> list;
  int calls = 0;
  Subscription subscription = list.AddListener([&] { ++calls; });
  EXPECT_EQ(calls, 1);

  list.Set({"Alpha", "Zulu"});
  EXPECT_EQ(calls, 2);
  list.Set({"Alpha", "Zulu"});  // same content: nothing to tell
  EXPECT_EQ(calls, 2);
  list.Set({"Beta", "Yankee"});  // same length, other names
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(list.Get(), (std::vector<std::string>{"Beta", "Yankee"}));
}

TEST(ObservableMap, StoresReplacesAndDeletes) {
  ObservableMap<std::string, int> map;
  int calls = 0;
  Subscription subscription = map.AddListener([&] { ++calls; });
  map.SetValue("a", 1);
  map.SetValue("a", 2);
  map.SetValue("b", 3);
  EXPECT_EQ(map.GetValue("a"), 2);
  EXPECT_EQ(map.GetValue("missing"), std::nullopt);
  map.Delete("b");
  map.Delete("b");
  EXPECT_EQ(map.Keys(), std::vector<std::string>{"a"});
  EXPECT_EQ(calls, 1 + 4);
}

TEST(ObservableList, AListenerCancelledBeforeItsQueuedCallRunsIsNotCalled) {
  ObservableList<std::string> list;
  int calls = 0;
  Subscription subscription = list.AddListener([&] { ++calls; });
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(list.ListenerCount(), 1u);

  // A change from another thread queues the call to the UI thread; the listener's owner goes
  // away before the queue is served.
  std::thread([&] { list.Set({"Alpha"}); }).join();
  subscription.Cancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list.ListenerCount(), 0u);
}

}  // namespace
}  // namespace mirolt::core
