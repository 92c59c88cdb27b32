#include "core/observable.h"

#include <gtest/gtest.h>

#include <string>

namespace mirolt::core {
namespace {

TEST(ObservableList, NotifiesOnRegistrationAndOnEveryContentChange) {
  ObservableList<std::string> list;
  int calls = 0;
  list.AddListener([&] { ++calls; });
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
  map.AddListener([&] { ++calls; });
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

}  // namespace
}  // namespace mirolt::core
