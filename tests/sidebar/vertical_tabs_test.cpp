#include "core/dispatch.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/sidebar_header.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/sidebar_split.h"
#include "ui/sidebar/vertical_tabs.h"

#include "components/advance_animations.h"
#include "ui/canvas/text_object.h"
#include "ui/components/text_label.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "support/input.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mirolt::sidebar {
namespace {

// A page that is just a plain widget; the tests only ask which one is shown.
QWidget* Page() { return new QWidget; }

std::vector<TabItem> Items(const std::vector<QString>& labels) {
  std::vector<TabItem> items;
  for (const QString& label : labels) items.push_back(NewItem(label, nullptr, Page()));
  return items;
}

std::unique_ptr<VerticalTabsController> Build(std::vector<TabSection> sections, QSize size = {900, 600}) {
  std::unique_ptr<VerticalTabsController> tabs(
      NewVerticalTabs(std::move(sections), glass::EmptyGlassPaneConfig()));
  tabs->resize(size);
  tabs->show();
  QApplication::processEvents();
  return tabs;
}

std::vector<bool> Selection(const VerticalTabsController& tabs) {
  std::vector<bool> selected;
  for (int i = 0; i < tabs.ItemCount(); ++i) {
    const SidebarItem* widget = tabs.ItemWidget(i);
    selected.push_back(widget != nullptr && widget->Selected());
  }
  return selected;
}

TEST(VerticalTabs, FirstItemOfTheFirstSectionWithItemsIsSelectedAndOnlyItsPageShows) {
  auto tabs = Build({NewTabSection(NewHeaderItem("Empty"), {}),
                     NewTabSection(NewHeaderItem("Music"), Items({"One", "Two"})),
                     NewPinnedTabSection(NewHeaderItem("App"), Items({"Settings"}))});
  ASSERT_EQ(tabs->ItemCount(), 3);
  EXPECT_EQ(tabs->SelectedIndex(), 0);
  EXPECT_EQ(Selection(*tabs), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(tabs->ItemContent(0)->isVisible());
  EXPECT_FALSE(tabs->ItemContent(1)->isVisible());
  EXPECT_FALSE(tabs->ItemContent(2)->isVisible());
  // Every header shows, the empty section's too, in capitals.
  QStringList headers;
  for (const SidebarHeader* header : tabs->findChildren<SidebarHeader*>()) {
    if (header->isVisible()) headers << header->Text()->Text();
  }
  headers.sort();
  EXPECT_EQ(headers, (QStringList{"APP", "EMPTY", "MUSIC"}));
  // The pinned item sits below the scrolling middle.
  EXPECT_GT(tabs->ItemWidget(2)->mapTo(tabs.get(), QPoint()).y(),
            tabs->Scroll()->mapTo(tabs.get(), QPoint()).y() + tabs->Scroll()->height() - 1);
  // The page area is inset by 16 to the right of the column.
  const QRect page(tabs->ItemContent(0)->mapTo(tabs.get(), QPoint()), tabs->ItemContent(0)->size());
  EXPECT_EQ(page.left(), tabs->Sidebar()->width() + 16);
  EXPECT_EQ(page.top(), 16);
}

TEST(VerticalTabs, WithoutItemsNothingIsSelectedAndThePageAreaIsEmpty) {
  auto tabs = Build({NewTabSection(NewHeaderItem("Empty"), {})});
  EXPECT_EQ(tabs->ItemCount(), 0);
  EXPECT_EQ(tabs->SelectedIndex(), -1);
  EXPECT_EQ(tabs->ShownContent(), nullptr);
  EXPECT_FALSE(tabs->SetSelected("Empty").has_value());
}

TEST(VerticalTabs, SetSelectedIgnoresCaseAndTakesTheFirstMatch) {
  struct Case {
    QString label;
    int index;
  } cases[] = {{"alpha", 0}, {"ALPHA", 0}, {"Alpha", 0}, {"beta", 2}, {"ÉCOLE", 3}, {"settings", 4}};
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items({"Alpha", "alpha", "Beta", "école"})),
                     NewPinnedTabSection(NewHeaderItem("App"), Items({"Settings"}))});
  for (const Case& c : cases) {
    tabs->SelectIndex(1);
    ASSERT_TRUE(tabs->SetSelected(c.label).has_value()) << c.label.toStdString();
    EXPECT_EQ(tabs->SelectedIndex(), c.index) << c.label.toStdString();
    EXPECT_EQ(tabs->ShownContent(), tabs->ItemContent(c.index));
    EXPECT_TRUE(tabs->ItemContent(c.index)->isVisible());
    EXPECT_FALSE(tabs->ItemContent(1)->isVisible());
    const std::vector<bool> selection = Selection(*tabs);
    EXPECT_EQ(std::count(selection.begin(), selection.end(), true), 1);
  }
}

TEST(VerticalTabs, SetSelectedOfAnUnknownLabelFailsAndChangesNothing) {
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items({"One", "Two"}))});
  tabs->SelectIndex(1);
  const auto result = tabs->SetSelected("Say \"hi\"\\\n");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, R"(sidebar: no item with label "Say \"hi\"\\\n")");
  EXPECT_EQ(tabs->SelectedIndex(), 1);
  EXPECT_EQ(tabs->ShownContent(), tabs->ItemContent(1));
}

TEST(VerticalTabs, TapRunsTheAnnouncementFirstAndSelectsTheTappedItemLast) {
  // Like the domain's listener, the announcement selects the first item of that name.
  VerticalTabsController* tabs = nullptr;
  std::vector<int> selectedDuringAnnouncement;
  auto announce = [&] {
    ASSERT_TRUE(tabs->SetSelected("Twin").has_value());
    selectedDuringAnnouncement.push_back(tabs->SelectedIndex());
  };
  std::vector<TabItem> items = Items({"Other"});
  items.push_back(NewArtistItem("Twin", nullptr, Page(), announce));
  items.push_back(NewArtistItem("TWIN", nullptr, Page(), announce));
  auto owner = Build({NewTabSection(NewHeaderItem("Music"), std::move(items))});
  tabs = owner.get();

  test::Click(tabs->ItemWidget(2));
  EXPECT_EQ(selectedDuringAnnouncement, std::vector<int>{1});
  EXPECT_EQ(tabs->SelectedIndex(), 2);
  EXPECT_EQ(tabs->ShownContent(), tabs->ItemContent(2));
  EXPECT_EQ(Selection(*tabs), (std::vector<bool>{false, false, true}));

  // The secondary button does nothing.
  test::Click(tabs->ItemWidget(0), Qt::RightButton);
  EXPECT_EQ(tabs->SelectedIndex(), 2);
  test::Click(tabs->ItemWidget(0));
  EXPECT_EQ(tabs->SelectedIndex(), 0);
}

TEST(VerticalTabs, SelectingByLabelScrollsTheItemIntoViewWithABottomMargin) {
  std::vector<QString> labels;
  for (int i = 0; i < 60; ++i) labels.push_back(QString("Artist %1").arg(i, 2, 10, QChar('0')));
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items(labels))}, {900, 400});
  ItemColumn* scroll = tabs->Scroll();
  ASSERT_EQ(scroll->ScrollOffset(), 0);
  const int view = scroll->ViewHeight();

  // Below the view: the bottom edge ends 16 units above the view's bottom.
  ASSERT_TRUE(tabs->SetSelected("artist 40").has_value());
  const int row40 = tabs->ScrollRowOf(40);
  EXPECT_EQ(scroll->ScrollOffset(), scroll->RowY(row40) + scroll->RowHeight(row40) - view + 16);
  ASSERT_NE(tabs->ItemWidget(40), nullptr);
  EXPECT_TRUE(tabs->ItemWidget(40)->Selected());

  // In view: no scrolling.
  const int offset = scroll->ScrollOffset();
  ASSERT_TRUE(tabs->SetSelected("Artist 38").has_value());
  EXPECT_EQ(scroll->ScrollOffset(), offset);

  // Above the view: the top edge at the top.
  ASSERT_TRUE(tabs->SetSelected("Artist 10").has_value());
  EXPECT_EQ(scroll->ScrollOffset(), scroll->RowY(tabs->ScrollRowOf(10)));

  // A tap selects without scrolling, even an item partly out of view.
  SidebarItem* last = nullptr;
  scroll->ForEachShownRow([&](int row, SidebarItem* widget) {
    if (row == tabs->ScrollRowOf(10) + 1) last = widget;
  });
  ASSERT_NE(last, nullptr);
  test::Click(last);
  EXPECT_EQ(tabs->SelectedIndex(), 11);
  EXPECT_EQ(scroll->ScrollOffset(), scroll->RowY(tabs->ScrollRowOf(10)));
}

QString ManyLabel(int i) {
  // Every fiftieth label wraps onto a second line.
  return i % 50 == 0 ? QString("Artist %1 with a name long enough to wrap in the column").arg(i)
                     : QString("Artist %1").arg(i);
}

TEST(VerticalTabs, ManyItemsMakeWidgetsOnlyForTheRowsInView) {
  std::vector<TabItem> items;
  QWidget* shared = Page();
  for (int i = 0; i < 800; ++i) items.push_back(NewArtistItem(ManyLabel(i), nullptr, shared, nullptr));
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), std::move(items))}, {900, 600});
  ItemColumn* scroll = tabs->Scroll();
  EXPECT_LT(scroll->WidgetCount(), 40);
  EXPECT_GT(scroll->RowHeight(700), scroll->RowHeight(701) * 3 / 2);
  for (const char* label : {"Artist 701", "Artist 3"}) {
    ASSERT_TRUE(tabs->SetSelected(label).has_value());
    EXPECT_LT(scroll->WidgetCount(), 40);
    const int selected = tabs->SelectedIndex();
    ASSERT_NE(tabs->ItemWidget(selected), nullptr);
    EXPECT_EQ(tabs->ItemWidget(selected)->Label(), label);
    // Reused widgets show their new rows, selected only where the selection is, as tall as
    // the label needs.
    scroll->ForEachShownRow([&](int row, SidebarItem* widget) {
      EXPECT_EQ(widget->Label(), ManyLabel(row));
      EXPECT_EQ(widget->Selected(), row == selected);
      EXPECT_EQ(widget->geometry().top(), scroll->RowY(row) - scroll->ScrollOffset());
      EXPECT_EQ(widget->height(), scroll->RowHeight(row));
      EXPECT_EQ(widget->minimumSizeHint().height(), scroll->RowHeight(row)) << row;
    });
  }
}

// Past the rows measured at once, labels are measured on the pool: a long label there counts as
// one line until its size comes back, then as the lines it needs, and the rows below move down.
TEST(VerticalTabs, LabelsPastTheFirstRowsAreMeasuredInTheBackground) {
  const int count = ItemColumn::kRowsMeasuredAtOnce + 300;
  const int late = ItemColumn::kRowsMeasuredAtOnce + 100;  // ManyLabel wraps every fiftieth
  std::vector<TabItem> items;
  QWidget* shared = Page();
  for (int i = 0; i < count; ++i) items.push_back(NewArtistItem(ManyLabel(i), nullptr, shared, nullptr));
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), std::move(items))}, {900, 600});
  ItemColumn* scroll = tabs->Scroll();
  ASSERT_EQ(late % 50, 0);
  EXPECT_GT(scroll->RowHeight(50), scroll->RowHeight(51) * 3 / 2) << "measured at once";
  const int oneLine = scroll->RowHeight(late + 1);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return scroll->RowHeight(late) > oneLine * 3 / 2; }));
  EXPECT_EQ(scroll->RowY(late + 1) - scroll->RowY(late), scroll->RowHeight(late) + (scroll->RowY(2) - scroll->RowY(1) - scroll->RowHeight(1)));
  ASSERT_TRUE(tabs->SetSelected(ManyLabel(late)).has_value());
  EXPECT_EQ(tabs->ItemWidget(tabs->SelectedIndex())->height(), scroll->RowHeight(late));
}

// A new order and a shorter list refill the scrolling middle in place: the row widgets are
// reused, the selection stays on its label (or goes to the first item once its label is gone),
// the pinned items still open their own pages, and a page no item shows any more is deleted.
TEST(VerticalTabs, ScrollingItemsAreReplacedInPlace) {
  QWidget* kept = Page();
  QPointer<QWidget> dropped = Page();
  std::vector<TabItem> items{NewItem("Overview", nullptr, kept), NewItem("Dropped", nullptr, dropped)};
  QWidget* shared = Page();
  for (int i = 0; i < 60; ++i) items.push_back(NewArtistItem(ManyLabel(i), nullptr, shared, nullptr));
  QWidget* settings = Page();
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), std::move(items)),
                     NewPinnedTabSection(NewHeaderItem("App"), {NewItem("Settings", nullptr, settings)})});
  ASSERT_TRUE(tabs->SetSelected("Artist 5").has_value());
  const int widgets = tabs->Scroll()->WidgetCount();

  struct Case {
    std::vector<int> artists;  // the artists listed after "Overview", in order
    QString selected;          // what is selected afterwards
  } const cases[] = {{{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, "Artist 5"}, {{1, 2, 3}, "Overview"}};
  for (const Case& c : cases) {
    std::vector<TabItem> next{NewItem("Overview", nullptr, kept)};
    for (int artist : c.artists) next.push_back(NewArtistItem(ManyLabel(artist), nullptr, shared, nullptr));
    tabs->SetScrollingItems(std::move(next));
    QApplication::processEvents();
    ASSERT_EQ(tabs->ItemCount(), static_cast<int>(c.artists.size()) + 2);
    EXPECT_EQ(tabs->ItemLabel(tabs->SelectedIndex()), c.selected);
    EXPECT_LE(tabs->Scroll()->WidgetCount(), widgets);
    tabs->Scroll()->ForEachShownRow([&](int row, SidebarItem* widget) {
      EXPECT_EQ(widget->Label(), row == 0 ? QStringLiteral("Overview") : ManyLabel(c.artists[static_cast<size_t>(row - 1)]));
      EXPECT_EQ(widget->Selected(), row == tabs->SelectedIndex());
    });
    EXPECT_TRUE(tabs->ShownContent()->isVisible());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dropped.isNull()) << "no item shows it any more";
  const int last = tabs->ItemCount() - 1;
  ASSERT_EQ(tabs->ItemLabel(last), "Settings");
  test::Click(tabs->ItemWidget(last));
  EXPECT_EQ(tabs->SelectedIndex(), last);
  EXPECT_EQ(tabs->ShownContent(), settings);
  EXPECT_FALSE(kept->isVisible());
}

// A name holding line breaks shows on one line, as tall as a plain name's row, and is still
// found and announced by its own text.
TEST(VerticalTabs, ANameWithLineBreaksTakesOneLine) {
  const QString hostile = QStringLiteral("Kent\nLive\r\n\tBand\x1b[2J");
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items({"Plain", hostile, "After"}))});
  ItemColumn* scroll = tabs->Scroll();
  ASSERT_TRUE(tabs->SetSelected(hostile).has_value());
  SidebarItem* item = tabs->ItemWidget(tabs->SelectedIndex());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Label(), hostile);
  QString drawn;
  for (auto* child : item->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<components::TextLabel*>(child)) drawn = text->Text();
  }
  EXPECT_EQ(drawn, QStringLiteral("Kent Live Band [2J"));
  EXPECT_EQ(scroll->RowHeight(1), scroll->RowHeight(0));
  EXPECT_EQ(item->height(), scroll->RowHeight(0));
}

TEST(VerticalTabs, ItemGeometryFollowsTheIconAndWrapsLongLabels) {
  const QString longLabel = "A label long enough to need more than one line in the sidebar column";
  std::vector<TabItem> items{NewItem("Plain", nullptr, Page()),
                             NewItem("With icon", theme::ThemeIcon(nullptr, theme::IconNameInfo), Page()),
                             NewItem(longLabel, nullptr, Page())};
  auto tabs = Build({NewPinnedTabSection(NewHeaderItem("App"), std::move(items))});
  const SidebarItem* plain = tabs->ItemWidget(0);
  const SidebarItem* icon = tabs->ItemWidget(1);
  const SidebarItem* wrapped = tabs->ItemWidget(2);
  EXPECT_EQ(plain->LabelGeometry().x(), 8);
  EXPECT_EQ(plain->LabelGeometry().width(), plain->width() - 8 - 32);
  EXPECT_TRUE(plain->IconGeometry().isEmpty());
  EXPECT_EQ(icon->LabelGeometry().x(), 38);
  EXPECT_EQ(icon->IconGeometry(), QRect(8, (icon->height() - 20) / 2, 20, 20));
  EXPECT_GE(plain->width(), SidebarItem::kMinWidth);
  EXPECT_GT(wrapped->height(), plain->height() * 3 / 2);
  EXPECT_EQ(wrapped->minimumSizeHint().width(), SidebarItem::kMinWidth);
}

// A label that fits the column's whole width but not the width beside a scroll bar: one line in
// a list short enough to show without the bar, two beside the bar of a long list. Either way each
// row is exactly as tall as its label at the width it is shown at, leaving no gaps.
TEST(VerticalTabs, RowsAreMeasuredAtTheWidthTheyAreShownAtWithOrWithoutTheScrollBar) {
  QString label = QStringLiteral("Søren & the Lanterns");
  {
    auto probe = Build({NewTabSection(NewHeaderItem("Music"), Items({"Plain"}))});
    const ItemColumn* column = probe->Scroll();
    const int beside = SidebarItem::LabelWidth(column->width() - column->verticalScrollBar()->sizeHint().width(), false);
    ASSERT_LT(beside, SidebarItem::LabelWidth(column->width(), false));
    while (components::TextLabel::PlainMinSize(label, column).width() <= beside) label += QLatin1Char('s');
    ASSERT_LE(components::TextLabel::PlainMinSize(label, column).width(), SidebarItem::LabelWidth(column->width(), false));
  }
  struct Case {
    int rows;
    bool scrolls;
  } const cases[] = {{3, false}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<QString> labels{QStringLiteral("Plain"), label};
    while (static_cast<int>(labels.size()) < c.rows) labels.push_back(QStringLiteral("More"));
    auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items(labels))});
    ItemColumn* scroll = tabs->Scroll();
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrolls);
    if (c.scrolls) {
      EXPECT_GT(scroll->RowHeight(1), scroll->RowHeight(0)) << "wraps beside the bar";
    } else {
      EXPECT_EQ(scroll->RowHeight(1), scroll->RowHeight(0)) << "one line across the whole width";
    }
    scroll->ForEachShownRow([&](int row, SidebarItem* item) {
      EXPECT_EQ(item->height(), scroll->RowHeight(row)) << row;
      EXPECT_EQ(item->height(), item->minimumSizeHint().height()) << row;
    });
  }
}

TEST(VerticalTabs, TheColumnNarrowsInANarrowWindowDownToAFloor) {
  struct Case {
    int total, full, expected;
  } const cases[] = {
      {1280, 294, 294}, {900, 294, 294},  // wide enough: the whole column
      {850, 294, 244},  {800, 294, 220},  // one unit given up per unit lacking, down to the floor
      {400, 294, 220},  {400, 150, 150},  // a column narrower than the floor keeps its width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SidebarWidthFor(c.total, c.full), c.expected) << c.total << " " << c.full;
  }

  auto tabs = Build({NewTabSection(NewHeaderItem("Collection"), Items({"Ingrid & the Foxs", "Åsa"}))}, {700, 450});
  EXPECT_EQ(tabs->Sidebar()->width(), kNarrowSidebarWidth);
  EXPECT_EQ(tabs->ShownContent()->mapTo(tabs.get(), QPoint()).x(), kNarrowSidebarWidth + 16);
  EXPECT_EQ(tabs->ShownContent()->width(), 700 - kNarrowSidebarWidth - 32);
  EXPECT_LE(tabs->minimumSizeHint().width(), 700);
}

TEST(VerticalTabs, HeaderIsMeasuredOnTheLabelAsGivenAndShowsItInCapitals) {
  SidebarHeader header("Mixed case");
  const canvas::TextObject* text = header.Text();
  EXPECT_EQ(text->Text(), "MIXED CASE");
  EXPECT_TRUE(text->Style().bold);
  EXPECT_FLOAT_EQ(text->TextSize(), 0.75f * theme::ThemeSize(nullptr, theme::SizeNameText));
  EXPECT_EQ(text->Color(), theme::ThemeColor(nullptr, theme::ColorNameForeground2));
  SidebarHeader upper("MIXED CASE");
  EXPECT_LT(header.minimumSizeHint().width(), upper.minimumSizeHint().width());
  EXPECT_EQ(header.minimumSizeHint().height(), text->minimumSizeHint().height() + 12);
  header.resize(200, header.minimumSizeHint().height());
  header.show();
  EXPECT_EQ(text->geometry(), QRect(8, 8, 184, text->minimumSizeHint().height()));
}

TEST(VerticalTabs, SelectedItemIsSolidAndHoverFadesOverAFullPeriodFromWhereItStopped) {
  auto tabs = Build({NewTabSection(NewHeaderItem("Music"), Items({"One", "Two"}))});
  const QColor tab = theme::ThemeColor(nullptr, theme::ColorNameVerticalTabBackground);
  SidebarItem* selected = tabs->ItemWidget(0);
  SidebarItem* other = tabs->ItemWidget(1);
  EXPECT_EQ(selected->BackgroundColor(), tab);
  EXPECT_EQ(other->BackgroundColor().alpha(), 0);

  // The fade is moved on by hand, so the test reads it at exact moments on any machine.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(other, &enter);
  EXPECT_TRUE(other->Hovered());
  test::AdvanceAnimations(*other, 40);
  const float reached = other->HoverAlpha();
  EXPECT_NEAR(reached, 0.4f, 1e-3f);
  EXPECT_EQ(other->BackgroundColor().alpha(), static_cast<int>(tab.alpha() * reached));

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(other, &leave);
  EXPECT_FALSE(other->Hovered());
  EXPECT_FLOAT_EQ(other->HoverAlpha(), reached);
  // Back to nothing over a whole period, from where the fade in stopped.
  float last = reached;
  for (int ms = 10; ms < SidebarItem::kHoverFadeMs; ms += 10) {
    test::AdvanceAnimations(*other, 10);
    EXPECT_LT(other->HoverAlpha(), last) << ms << " ms";
    EXPECT_GT(other->HoverAlpha(), 0.f) << ms << " ms";
    last = other->HoverAlpha();
  }
  test::AdvanceAnimations(*other, 10);
  EXPECT_EQ(other->HoverAlpha(), 0.f);
  EXPECT_EQ(other->BackgroundColor().alpha(), 0);
}

}  // namespace
}  // namespace mirolt::sidebar
