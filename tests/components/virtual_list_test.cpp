/*
 * Runs a VirtualList of 10000 rows in a shown widget of 300 by 400 pixels and checks which row
 * widgets exist, where they sit and how often they are filled. The fixture's callbacks count
 * creations and fills and write the row index into the label, so a reused label that was not
 * refilled shows up as wrong text. The tests scroll the list and then compare the counters, the
 * geometry or the reported offsets.
 */
#include "ui/components/virtual_list.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>

namespace mirolt::components {
namespace {

constexpr int kRows = 10000;
constexpr int kRowHeight = 36;
constexpr int kGap = 4;
// From the top of one row to the top of the next: 36 + 4 = 40, so row 5 starts at 200.
constexpr int kPitch = kRowHeight + kGap;

struct ListFixture {
  int created = 0;
  int fills = 0;
  // The counters are declared above the list, so they are initialised before a callback can touch
  // them. The callbacks hold `this`, so the fixture must stay where it was built.
  VirtualList list{[] { return kRows; },
                   [this] {
                     ++created;
                     return new QLabel;
                   },
                   [this](int index, QWidget* row) {
                     ++fills;
                     static_cast<QLabel*>(row)->setText(QString::number(index));
                   },
                   kRowHeight};

  ListFixture() {
    list.SetRowGap(kGap);
    list.resize(300, 400);
    list.show();
    QApplication::processEvents();
  }

  // Every row in view is shown by a visible widget holding its own index, at its own place.
  void expectViewConsistent() {
    const int offset = list.ScrollOffset();
    // At offset 15 this covers rows 0 to 10: row 10 starts at 400, before the lower edge at 415.
    for (int index = offset / kPitch; index * kPitch < offset + 400; ++index) {
      auto* row = static_cast<QLabel*>(list.RowWidgetFor(index));
      ASSERT_NE(row, nullptr) << index;
      EXPECT_EQ(row->text(), QString::number(index));
      EXPECT_TRUE(row->isVisible());
      EXPECT_EQ(row->geometry(), QRect(0, index * kPitch - offset, list.viewport()->width(), kRowHeight));
    }
  }
};

TEST(VirtualList, MakesOnlyTheRowsInViewAndReusesThemWhileScrolling) {
  ListFixture f;
  // Ten rows in view plus the overscan below.
  const int expected = 400 / kPitch + VirtualList::kOverscanRows;
  EXPECT_EQ(f.created, expected);
  f.expectViewConsistent();

  // 400000 lies past the end of the content, so the list has to clamp it; the check reads the
  // offset back instead of assuming it.
  const int offsets[] = {15, 1000, 1017, 200000, kRows * kPitch, 0, 3 * kPitch};
  for (int offset : offsets) {
    f.list.SetScrollOffset(offset);
    f.expectViewConsistent();
  }
  // At most a partly shown extra row and the overscan on both sides.
  EXPECT_LE(f.created, 400 / kPitch + 1 + 2 * VirtualList::kOverscanRows);
  EXPECT_EQ(f.list.RowWidgetCount(), f.created);
  // No gap follows the last row: 400000 - 4 - 400 = 399596.
  EXPECT_EQ(f.list.verticalScrollBar()->maximum(), kRows * kPitch - kGap - 400);
}

TEST(VirtualList, SmallStepsRefillOnlyTheRowsThatEnter) {
  ListFixture f;
  f.list.SetScrollOffset(20 * kPitch);
  const int fillsBefore = f.fills;
  f.list.SetScrollOffset(21 * kPitch);
  // One row enters at the lower end of the overscan; the others keep their text and just move.
  EXPECT_EQ(f.fills - fillsBefore, 1);
  f.expectViewConsistent();
}

TEST(VirtualList, ReportsTheScrollPosition) {
  ListFixture f;
  std::vector<int> reported;
  f.list.SetOnScrolled([&](int offset) { reported.push_back(offset); });
  f.list.ScrollToRow(5);
  EXPECT_EQ(f.list.ScrollOffset(), 5 * kPitch);
  EXPECT_EQ(reported, std::vector<int>{5 * kPitch});
}

}  // namespace
}  // namespace mirolt::components
