#include "ui/sidebar/item_column.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/vertical_tabs.h"

#include "ui/glass_pane/config.h"
#include "support/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirolt::sidebar {
namespace {

constexpr int kArtists = 300;

void pressFocused(int key, Qt::KeyboardModifiers modifiers = {}) {
  test::PressKey(QApplication::focusWidget(), key, modifiers);
}

// A sidebar of many artists (far more than the middle list shows at once) and two pinned pages,
// in an active window. Every artist item announces itself before its selection, as the tabs
// container's do; the log tells what ran and in which order.
struct Sidebar {
  std::vector<std::string> log;
  std::unique_ptr<VerticalTabsController> tabs;

  Sidebar() {
    std::vector<TabItem> artists;
    for (int i = 0; i < kArtists; ++i) {
      const QString label = QStringLiteral("Artist %1").arg(i);
      artists.push_back(NewArtistItem(label, nullptr, new QWidget, [this, label] {
        log.push_back("announce " + label.toStdString());
      }));
    }
    std::vector<TabItem> pinned{NewItem("Settings", nullptr, new QWidget),
                                NewItem("About", nullptr, new QWidget)};
    tabs.reset(NewVerticalTabs({NewTabSection(NewHeaderItem("Artists"), std::move(artists)),
                                NewPinnedTabSection(NewHeaderItem("Application"), std::move(pinned))},
                               glass::EmptyGlassPaneConfig()));
    tabs->resize(900, 500);
    tabs->show();
    tabs->activateWindow();
    QApplication::processEvents();
  }

  // Focus on the middle list by Tab from the last pinned item, wrapping round.
  void tabIntoTheList() {
    tabs->ItemWidget(kArtists + 1)->setFocus(Qt::TabFocusReason);
    pressFocused(Qt::Key_Tab);
  }

  // The item whose widget shows the focus ring now; -1 for none, -2 for more than one.
  int ringedItem() const {
    int ringed = -1;
    for (int i = 0; i < tabs->ItemCount(); ++i) {
      const SidebarItem* widget = tabs->ItemWidget(i);
      if (!widget || !widget->FocusRingShown()) continue;
      ringed = ringed == -1 ? i : -2;
    }
    return ringed;
  }

  // Whether item i's widget lies wholly inside the visible part of the middle list.
  bool inView(int i) const {
    const SidebarItem* widget = tabs->ItemWidget(i);
    if (!widget) return false;
    const QRect view = tabs->Scroll()->viewport()->rect();
    return view.contains(widget->geometry());
  }
};

TEST(SidebarKeys, TabVisitsTheListThenEachPinnedItem) {
  Sidebar s;
  ASSERT_EQ(QApplication::activeWindow(), s.tabs.get());
  s.tabIntoTheList();
  EXPECT_EQ(QApplication::focusWidget(), s.tabs->Scroll());
  EXPECT_EQ(s.ringedItem(), 0);  // the list stands on its selected row
  pressFocused(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), s.tabs->ItemWidget(kArtists));
  EXPECT_EQ(s.ringedItem(), kArtists);
  pressFocused(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), s.tabs->ItemWidget(kArtists + 1));
  pressFocused(Qt::Key_Backtab, Qt::ShiftModifier);
  pressFocused(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), s.tabs->Scroll());
}

TEST(SidebarKeys, ArrowsSelectAcrossTheWholeListAsATapWould) {
  Sidebar s;
  s.tabIntoTheList();
  struct Step {
    const char* name;
    int key;
    int presses;
    int selected;
    std::string announced;  // the last announcement made, if any
  } const steps[] = {
      {"Up at the top stays", Qt::Key_Up, 1, 0, ""},
      {"Down past the rows in view", Qt::Key_Down, 40, 40, "announce Artist 40"},
      {"Up again", Qt::Key_Up, 3, 37, "announce Artist 37"},
      {"Down to the last artist", Qt::Key_Down, kArtists - 1 - 37, kArtists - 1,
       "announce Artist 299"},
      {"Down into the pinned strip", Qt::Key_Down, 1, kArtists, ""},
      {"Down at the bottom stays", Qt::Key_Down, 2, kArtists + 1, ""},
      {"Up back into the list", Qt::Key_Up, 2, kArtists - 1, "announce Artist 299"},
  };
  for (const Step& step : steps) {
    s.log.clear();
    for (int i = 0; i < step.presses; ++i) pressFocused(step.key);
    EXPECT_EQ(s.tabs->SelectedIndex(), step.selected) << step.name;
    EXPECT_EQ(s.tabs->ShownContent(), s.tabs->ItemContent(step.selected)) << step.name;
    EXPECT_TRUE(s.tabs->ItemContent(step.selected)->isVisible()) << step.name;
    EXPECT_EQ(s.ringedItem(), step.selected) << step.name;
    const bool pinned = step.selected >= kArtists;
    EXPECT_EQ(QApplication::focusWidget(),
              pinned ? static_cast<QWidget*>(s.tabs->ItemWidget(step.selected)) : s.tabs->Scroll())
        << step.name;
    if (!pinned) EXPECT_TRUE(s.inView(step.selected)) << step.name;
    // The chosen artist was announced, as a tap announces it; staying put announces nothing.
    const std::string last = s.log.empty() ? "" : s.log.back();
    EXPECT_EQ(last, step.announced) << step.name;
  }
  EXPECT_GT(s.tabs->Scroll()->ScrollOffset(), 0);
}

TEST(SidebarKeys, ActivationKeysTapTheFocusedItem) {
  Sidebar s;
  s.tabIntoTheList();
  pressFocused(Qt::Key_Down);
  pressFocused(Qt::Key_Down);
  s.log.clear();
  // The list's row scrolled out of view is brought back and tapped.
  s.tabs->Scroll()->SetScrollOffset(s.tabs->Scroll()->RowY(kArtists - 1));
  pressFocused(Qt::Key_Return);
  EXPECT_EQ(s.log, std::vector<std::string>{"announce Artist 2"});
  EXPECT_TRUE(s.inView(2));

  s.tabs->ItemWidget(kArtists)->setFocus(Qt::TabFocusReason);
  for (int key : {Qt::Key_Space, Qt::Key_Enter}) {
    s.tabs->SelectIndex(0);
    pressFocused(key);
    EXPECT_EQ(s.tabs->SelectedIndex(), kArtists);
  }
  s.tabs->SelectIndex(0);
  pressFocused(Qt::Key_A);
  EXPECT_EQ(s.tabs->SelectedIndex(), 0);
}

TEST(SidebarKeys, ClicksLeaveNoRingAndTheRingFollowsTheRowNotTheWidget) {
  Sidebar s;
  test::Click(s.tabs->ItemWidget(3));
  EXPECT_EQ(QApplication::focusWidget(), s.tabs->Scroll());  // the list holds focus for its rows
  EXPECT_EQ(s.tabs->SelectedIndex(), 3);
  EXPECT_EQ(s.ringedItem(), -1);
  test::Click(s.tabs->ItemWidget(kArtists));
  EXPECT_EQ(s.ringedItem(), -1);

  s.tabIntoTheList();
  EXPECT_EQ(s.ringedItem(), 3);
  // Scrolled far away, row 3's widget is reused for other rows; none of them shows the ring.
  s.tabs->Scroll()->SetScrollOffset(s.tabs->Scroll()->RowY(150));
  EXPECT_EQ(s.tabs->ItemWidget(3), nullptr);
  EXPECT_EQ(s.ringedItem(), -1);
  s.tabs->Scroll()->SetScrollOffset(0);
  EXPECT_EQ(s.ringedItem(), 3);
}

}  // namespace
}  // namespace mirolt::sidebar
