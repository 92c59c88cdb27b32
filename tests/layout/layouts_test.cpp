/*
 * Checks how the custom layouts measure and place their children, using probe widgets with known
 * sizes as content. Probes are created on the heap and handed to a container that owns them as Qt
 * children; the container itself is deleted by a unique_ptr or by the scroll area around it.
 * Geometry tests go through place(), which lays a container out at a chosen area without showing
 * it, and then compare exact rectangles and minimum sizes. The scroll area tests and the
 * ItemLayout test show real windows and run the event loop instead, because their results depend
 * on layout requests that Qt posts as events.
 */
#include "ui/layout/box_layout.h"
#include "ui/layout/center_layout.h"
#include "ui/layout/even_columns.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/layout/fixed_size.h"
#include "ui/layout/flow_layout.h"
#include "ui/layout/grid_wrap_layout.h"
#include "ui/layout/max_padded.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/layout/trailing_split.h"

#include "core/dispatch.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace mirolt::layout {
namespace {

// A child whose minimum size the test chooses.
class Probe : public QWidget {
 public:
  explicit Probe(QSize min) : m_min(min) {}
  // updateGeometry() tells the parent's layout that the hint has changed. Without it a layout that
  // keeps its measures would go on answering with the old size.
  void SetMin(QSize min) {
    m_min = min;
    updateGeometry();
  }
  // Both hints return the same size, so an expected rectangle does not depend on which of the two
  // a layout asks for.
  QSize minimumSizeHint() const override { return m_min; }
  QSize sizeHint() const override { return m_min; }

 private:
  QSize m_min;
};

// Lays the container out at once, without an event loop. Qt holds back the resize event of a
// widget that is not shown, so resize() alone would leave the children where they were; the layout
// is therefore given its rectangle directly. The container must already have a layout.
void place(QWidget* container, QSize area) {
  container->resize(area);
  container->layout()->setGeometry(QRect(QPoint(0, 0), area));
}

TEST(MaxPaddedLayout, PlacesFirstChildInsideSixteenUnitMargin) {
  struct Case {
    std::optional<QSize> childMin;
    QSize area;
    QRect expected;
    QSize expectedMin;
  };
  // The margin counts on both sides: 800 - 2 * 16 = 768 wide and 600 - 32 = 568 high, and the
  // minimum grows from 100 × 50 to 132 × 82. With no child the minimum is the margins alone, 32 ×
  // 32.
  const Case cases[] = {
      {QSize(100, 50), {800, 600}, {16, 16, 768, 568}, {132, 82}},
      {QSize(0, 0), {40, 40}, {16, 16, 8, 8}, {32, 32}},
      {std::nullopt, {800, 600}, {}, {32, 32}},
  };
  for (const Case& c : cases) {
    Probe* child = c.childMin ? new Probe(*c.childMin) : nullptr;
    // The childless case installs the layout directly, as there is no child to hand to
    // NewMaxPadded.
    std::unique_ptr<QWidget> container(child ? NewMaxPadded(child) : NewContainer(new MaxPaddedLayout, {}));
    place(container.get(), c.area);
    if (child) EXPECT_EQ(child->geometry(), c.expected);
    EXPECT_EQ(container->layout()->minimumSize(), c.expectedMin);
  }
}

TEST(MaxPaddedLayout, LeavesFurtherChildrenAlone) {
  auto* first = new Probe({10, 10});
  auto* second = new Probe({10, 10});
  // An odd rectangle that no placement would produce, so any touch by the layout shows up in the
  // comparison below.
  second->setGeometry(1, 2, 3, 4);
  std::unique_ptr<QWidget> container(NewContainer(new MaxPaddedLayout, {first, second}));
  place(container.get(), {200, 100});
  EXPECT_EQ(first->geometry(), QRect(16, 16, 168, 68));
  EXPECT_EQ(second->geometry(), QRect(1, 2, 3, 4));
}

TEST(FixedHSplitLayout, LeftColumnHasFixedWidthAndRightTakesTheRest) {
  struct Case {
    float leftWidth;
    bool fullHeight;
    QSize leftMin, rightMin, area;
    QRect left, right;
    QSize min;
  };
  // A gap of 16 units separates the columns: with a left width of 80 the right child starts at 96
  // and gets 460 - 96 = 364. The minimum width is 80 + 16 + 50 = 146 and the minimum height that
  // of the taller child. Without fullHeight the left child keeps its minimum height of 20; with
  // it, it takes all 40.
  const Case cases[] = {
      {80, false, {10, 20}, {50, 30}, {460, 40}, {0, 0, 80, 20}, {96, 0, 364, 40}, {146, 30}},
      {80, true, {10, 20}, {50, 30}, {460, 40}, {0, 0, 80, 40}, {96, 0, 364, 40}, {146, 30}},
      // The left child's own minimum width is not consulted.
      {120, false, {300, 60}, {10, 10}, {500, 100}, {0, 0, 120, 60}, {136, 0, 364, 100},
       {146, 60}},
  };
  for (const Case& c : cases) {
    auto* left = new Probe(c.leftMin);
    auto* right = new Probe(c.rightMin);
    auto* layout = new FixedHSplitLayout(c.leftWidth, c.fullHeight);
    std::unique_ptr<QWidget> container(NewContainer(layout, {left, right}));
    place(container.get(), c.area);
    EXPECT_EQ(left->geometry(), c.left) << c.leftWidth << " " << c.fullHeight;
    EXPECT_EQ(right->geometry(), c.right);
    EXPECT_EQ(layout->minimumSize(), c.min);
  }
}

TEST(FixedHSplitLayout, SingleChildIsNotPlacedAndMeasuresZero) {
  auto* only = new Probe({50, 50});
  // The layout acts only on a pair, so the child must keep this rectangle through the placement
  // and add nothing to the minimum size.
  only->setGeometry(5, 5, 5, 5);
  std::unique_ptr<QWidget> container(NewContainer(new FixedHSplitLayout(80, false), {only}));
  place(container.get(), {460, 40});
  EXPECT_EQ(only->geometry(), QRect(5, 5, 5, 5));
  EXPECT_EQ(container->layout()->minimumSize(), QSize(0, 0));
}

TEST(FixedHSplitLayout, NewFixedHSplitUsesMinimumHeightForLeft) {
  auto* left = new Probe({10, 12});
  auto* right = new Probe({10, 30});
  // The factory takes no height flag, so this pins down its choice: the left child stays 12 high
  // in an area of 40, while the right one starts at 160 + 16 = 176 and fills the height.
  std::unique_ptr<QWidget> container(NewFixedHSplit(160, left, right));
  place(container.get(), {460, 40});
  EXPECT_EQ(left->geometry(), QRect(0, 0, 160, 12));
  EXPECT_EQ(right->geometry(), QRect(176, 0, 284, 40));
}

// The trailing child keeps its minimum width at the right edge whatever the area; the leading
// child gets the rest, never less than its own minimum.
TEST(TrailingSplitLayout, TrailingChildAtItsMinimumAgainstTheRightEdge) {
  struct Case {
    QSize leadingMin, trailingMin, area;
    QRect leading, trailing;
  };
  // At 400 wide the leading child gets 400 - 80 - 16 = 304. At 146 both are exactly at their
  // minimum. At 100 only 4 units would remain, so the leading child stays at 50 and the trailing
  // one runs from 66 to 146, past the area's right edge.
  const Case cases[] = {
      {{50, 20}, {80, 30}, {400, 40}, {0, 0, 304, 20}, {320, 0, 80, 40}},
      {{50, 20}, {80, 30}, {146, 30}, {0, 0, 50, 20}, {66, 0, 80, 30}},
      // Narrower than both minimums: the leading child keeps its own and the trailing one follows it.
      {{50, 20}, {80, 30}, {100, 30}, {0, 0, 50, 20}, {66, 0, 80, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.width());
    auto* leading = new Probe(c.leadingMin);
    auto* trailing = new Probe(c.trailingMin);
    std::unique_ptr<QWidget> container(NewTrailingSplit(leading, trailing));
    place(container.get(), c.area);
    EXPECT_EQ(leading->geometry(), c.leading);
    EXPECT_EQ(trailing->geometry(), c.trailing);
    EXPECT_EQ(container->layout()->minimumSize(), QSize(146, 30));
  }
}

// Equal columns while each holds its child's minimum width and the least column width asked
// for, else one column of children at their minimum heights; the minimum width is always the
// widest child's.
TEST(EvenColumnsLayout, ColumnsShareTheWidthUntilOneIsTooNarrowThenStack) {
  struct Case {
    int minColumn;
    int width;
    QList<QRect> at;
    int height;
  };
  // The gap is 16 both ways. At 376 each column gets (376 - 16) / 2 = 180, just enough for the
  // wider child; at 375 it would be 179, so the children stack to a height of 60 + 16 + 40 = 116.
  // An odd unit goes to the last column, as at 401. A least column of 250 moves the switch to 2 *
  // 250 + 16 = 516.
  const Case cases[] = {
      {0, 400, {{0, 0, 192, 60}, {208, 0, 192, 60}}, 60},
      {0, 401, {{0, 0, 192, 60}, {208, 0, 193, 60}}, 60},
      {0, 376, {{0, 0, 180, 60}, {196, 0, 180, 60}}, 60},
      {0, 375, {{0, 0, 375, 60}, {0, 76, 375, 40}}, 116},
      {0, 180, {{0, 0, 180, 60}, {0, 76, 180, 40}}, 116},
      {250, 516, {{0, 0, 250, 60}, {266, 0, 250, 60}}, 60},
      {250, 515, {{0, 0, 515, 60}, {0, 76, 515, 40}}, 116},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minColumn << " " << c.width);
    auto* layout = new EvenColumnsLayout(c.minColumn);
    QList<Probe*> children{new Probe({120, 60}), new Probe({180, 40})};
    std::unique_ptr<QWidget> row(NewContainer(layout, {children[0], children[1]}));
    // Before the first placement no width is known, so the height is that of a single row. The
    // width is 180, not the 376 two columns need, which lets a parent make the row narrow enough
    // to stack.
    EXPECT_EQ(layout->minimumSize(), QSize(180, 60)) << "side by side until placed";
    place(row.get(), {c.width, c.height});
    for (int i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->geometry(), c.at[i]) << "child " << i;
    EXPECT_EQ(layout->heightForWidth(c.width), c.height);
    EXPECT_EQ(layout->minimumSize(), QSize(180, c.height));
  }
}

TEST(EvenColumnsLayout, SettlesInsideAScrollAreaWithoutScrollingSideways) {
  struct Case {
    int width;
    QRect second;
  };
  // 500 units give two columns of (500 - 16) / 2 = 242, as high as the 300 unit viewport. At 250 a
  // column would be 117, below the minimum of 200, so the second child goes under the first at 30
  // + 16 = 46.
  const Case cases[] = {{500, {258, 0, 242, 300}}, {250, {0, 46, 250, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.setFrameShape(QFrame::NoFrame);
    // With neither a frame nor a vertical scroll bar the viewport is as wide as the scroll area,
    // so the expected widths do not depend on the widget style.
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QList<Probe*> children{new Probe({200, 30}), new Probe({200, 50})};
    QWidget* row = NewEvenColumns({children[0], children[1]});
    scroll.setWidget(row);
    scroll.resize(c.width, 300);
    scroll.show();
    // The height the row asks for depends on the width it was last given, so a placement can lead
    // to another layout request; several rounds let the two settle.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(row->width(), c.width);
    EXPECT_EQ(children[1]->geometry(), c.second);
  }
}

TEST(BorderLayout, PlacesEdgesWithoutGaps) {
  struct Case {
    bool top, bottom, left, right;
    bool hideTop;
    QRect centre;
    QSize min;
  };
  // Edges: top min 10 × 20, bottom 10 × 30, left 40 × 10, right 50 × 10; centre min 60 × 70.
  const Case cases[] = {
      {false, false, false, false, false, {0, 0, 400, 300}, {60, 70}},
      {true, false, false, false, false, {0, 20, 400, 280}, {60, 90}},
      {true, false, false, false, true, {0, 0, 400, 300}, {60, 70}},
      {true, true, true, true, false, {40, 20, 310, 250}, {150, 120}},
      {false, true, false, true, false, {0, 0, 350, 270}, {110, 100}},
  };
  // With all four edges the centre gets 400 - 40 - 50 = 310 by 300 - 20 - 30 = 250, and the
  // minimum is 40 + 60 + 50 = 150 by 20 + 70 + 30 = 120. A hidden edge counts as absent in both
  // sums.
  for (const Case& c : cases) {
    QWidget* top = c.top ? new Probe({10, 20}) : nullptr;
    QWidget* bottom = c.bottom ? new Probe({10, 30}) : nullptr;
    QWidget* left = c.left ? new Probe({40, 10}) : nullptr;
    QWidget* right = c.right ? new Probe({50, 10}) : nullptr;
    auto* centre = new Probe({60, 70});
    std::unique_ptr<QWidget> container(NewBorder(top, bottom, left, right, {centre}));
    // Hiding has to come before place(), which is what reads the visibility. A row that sets
    // hideTop must also set top, or this would dereference null.
    if (c.hideTop) top->hide();
    place(container.get(), {400, 300});
    EXPECT_EQ(centre->geometry(), c.centre);
    EXPECT_EQ(container->layout()->minimumSize(), c.min);
    if (c.top && !c.hideTop) EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 20));
    if (c.bottom) EXPECT_EQ(bottom->geometry(), QRect(0, 270, 400, 30));
    if (c.left) EXPECT_EQ(left->geometry(), QRect(0, 20, 40, 250));
    // The side edges span only the height between top and bottom. Both rows with a right edge also
    // have a bottom one, so its height is 300 - 20 - 30 = 250 under a top edge and 270 without.
    if (c.right) EXPECT_EQ(right->geometry(), QRect(350, c.top ? 20 : 0, 50, c.top ? 250 : 270));
  }
}

TEST(BorderLayout, ChildrenAreCentreObjectsThenPresentEdgesAndCentresStack) {
  auto* top = new Probe({10, 20});
  auto* a = new Probe({10, 10});
  auto* b = new Probe({30, 5});
  std::unique_ptr<QWidget> container(NewBorder(top, nullptr, nullptr, nullptr, {a, b}));
  QLayout* layout = container->layout();
  // Fatal on a mismatch, because itemAt() returns null past the end and the next lines dereference
  // its result.
  ASSERT_EQ(layout->count(), 3);
  EXPECT_EQ(layout->itemAt(0)->widget(), a);
  EXPECT_EQ(layout->itemAt(1)->widget(), b);
  EXPECT_EQ(layout->itemAt(2)->widget(), top);
  place(container.get(), {100, 100});
  EXPECT_EQ(a->geometry(), QRect(0, 20, 100, 80));
  EXPECT_EQ(b->geometry(), QRect(0, 20, 100, 80));
}

TEST(BorderLayout, SingleAbsentCentreIsLoggedAndDropped) {
  test::LogCapture log;
  auto* top = new Probe({10, 20});
  // The braces hold one null centre, which is not the same as an empty list of centres: it is
  // logged and left out, so the top edge is the only item.
  std::unique_ptr<QWidget> container(NewBorder(top, nullptr, nullptr, nullptr, {nullptr}));
  EXPECT_TRUE(log.Contains("Border layout requires only 4 parameters, optional items cannot be nil"));
  ASSERT_EQ(container->layout()->count(), 1);
  EXPECT_EQ(container->layout()->itemAt(0)->widget(), top);

  // The first container's message has to go, or the check that a valid centre logs nothing would
  // see it.
  log.Clear();
  std::unique_ptr<QWidget> fine(NewBorder(nullptr, nullptr, nullptr, nullptr, {new Probe({1, 1})}));
  EXPECT_TRUE(log.Lines().empty());
}

// The wrapper stretches with its parent while the object inside keeps the size it had when it was
// wrapped. A later, larger minimum of the object reaches the wrapper's own hint but not the
// object's geometry. An object of size zero still gives a hint of 1 × 1.
TEST(FixedSize, KeepsObjectAtItsMinimumSizeWhenStretchedAndWhenContentGrows) {
  auto* object = new Probe({40, 30});
  QWidget* fixed = FixedSize(object);
  EXPECT_EQ(fixed->size(), QSize(40, 30));
  std::unique_ptr<QWidget> outer(NewStack({fixed}));
  place(outer.get(), {300, 200});
  EXPECT_EQ(fixed->geometry(), QRect(0, 0, 300, 200));
  object->SetMin({80, 90});
  place(outer.get(), {300, 200});
  EXPECT_EQ(object->geometry(), QRect(0, 0, 40, 30));
  EXPECT_EQ(fixed->minimumSizeHint(), QSize(80, 90));

  std::unique_ptr<QWidget> empty(FixedSize(new Probe({0, 0})));
  EXPECT_EQ(empty->minimumSizeHint(), QSize(1, 1));
}

TEST(StackLayout, EveryChildFillsTheAreaAndLaterOnesAreOnTop) {
  // The children already belong to the container in the opposite order, so only the stack's
  // own raising can put them in insertion order.
  auto stack = std::make_unique<QWidget>();
  auto* upper = new Probe({30, 10});
  upper->setParent(stack.get());
  auto* lower = new Probe({10, 40});
  lower->setParent(stack.get());
  auto* layout = new StackLayout;
  stack->setLayout(layout);
  layout->addWidget(lower);
  layout->addWidget(upper);
  place(stack.get(), {100, 80});
  EXPECT_EQ(lower->geometry(), QRect(0, 0, 100, 80));
  EXPECT_EQ(upper->geometry(), QRect(0, 0, 100, 80));
  // The larger value is taken for each dimension on its own: the width of 30 comes from one child,
  // the height of 40 from the other.
  EXPECT_EQ(stack->layout()->minimumSize(), QSize(30, 40));
  // Qt keeps child widgets in stacking order in children(), and raise() moves one to the end, so a
  // higher index means nearer the top.
  const QObjectList order = stack->children();
  EXPECT_LT(order.indexOf(lower), order.indexOf(upper));
}

TEST(BoxLayout, ChildrenAtMinimumWithThemePaddingAndSpacersShareTheRest) {
  auto* a = new Probe({20, 10});
  auto* b = new Probe({30, 15});
  std::unique_ptr<QWidget> vbox(NewVBox({a, b}));
  // The theme padding of 4 lies between the children and not around them: b starts at 10 + 4 = 14
  // and the minimum height is 10 + 4 + 15 = 29. Across the box's direction each child gets the
  // full 100.
  place(vbox.get(), {100, 100});
  EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 10));
  EXPECT_EQ(b->geometry(), QRect(0, 14, 100, 15));
  EXPECT_EQ(vbox->layout()->minimumSize(), QSize(30, 29));

  auto* c = new Probe({20, 10});
  auto* hidden = new Probe({500, 500});
  auto* d = new Probe({30, 15});
  auto* layout = new BoxLayout(Qt::Horizontal);
  std::unique_ptr<QWidget> hbox(NewContainer(layout, {c, hidden}));
  layout->AddSpacer();
  layout->addWidget(d);
  hidden->hide();
  // The hidden child and the spacer add neither size nor padding to the minimum: 20 + 4 + 30 = 54.
  // The spacer takes up the leftover width, which pushes d to the right edge at 100 - 30 = 70.
  place(hbox.get(), {100, 40});
  EXPECT_EQ(c->geometry(), QRect(0, 0, 20, 40));
  EXPECT_EQ(d->geometry(), QRect(70, 0, 30, 40));
  EXPECT_EQ(layout->minimumSize(), QSize(54, 15));
}

// Layouts keep their measures between changes; every way a child can change must still reach
// the window: its own layout at once, the layouts above it once the shown window has settled.
TEST(ItemLayout, KeptMeasuresFollowEveryChangeOfAChild) {
  auto* row = new Probe({20, 10});
  auto* grows = new Probe({30, 15});
  auto* hides = new Probe({40, 5});
  QWidget* inner = NewHBox({row, grows, hides});
  std::unique_ptr<QWidget> window(NewCustomPadded(QMarginsF(1, 1, 1, 1), {NewVBox({inner})}));
  // Three children and two gaps make 20 + 30 + 40 + 2 * 4 = 98; the window's margin of 1 on every
  // side turns that into 100 × 17.
  EXPECT_EQ(inner->layout()->minimumSize(), QSize(98, 15));
  EXPECT_EQ(window->layout()->minimumSize(), QSize(100, 17));

  grows->SetMin({50, 25});
  EXPECT_EQ(inner->layout()->minimumSize(), QSize(118, 25)) << "the parent's layout measures again at once";
  hides->hide();
  // A hidden child takes its gap with it: 20 + 4 + 50 = 74.
  EXPECT_EQ(inner->layout()->minimumSize(), QSize(74, 25));

  window->resize(300, 200);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // Checks repeatedly instead of once, since a change reaches the outer layouts through posted
  // events. Each expected size is the inner row plus 2 for the margins, for example 20 + 4 + 50 +
  // 2 = 76.
  auto settled = [&](QSize min) {
    return core::WaitOnUiUntil([&] { return window->layout()->minimumSize() == min; });
  };
  EXPECT_TRUE(settled({76, 27}));
  grows->SetMin({60, 35});
  EXPECT_TRUE(settled({86, 37}));
  // A new minimum does not prove that the child was moved, so its geometry is awaited separately.
  EXPECT_TRUE(core::WaitOnUiUntil([&] { return grows->geometry().size() == QSize(60, 35); }))
      << "placed with the new measure";
  hides->show();
  EXPECT_TRUE(settled({130, 37}));
  inner->layout()->removeWidget(row);
  EXPECT_TRUE(settled({106, 37}));
  // removeWidget() takes the widget out of the layout only; it is still a child of inner. Deleting
  // it also removes it from that parent, so it is not deleted a second time with the window.
  delete row;
}

TEST(PaddedAndCenterLayouts, PlaceInsidePaddingsAndAtCentre) {
  auto* padded = new Probe({10, 10});
  // QMarginsF lists left, top, right and bottom, and four different values reveal any mix-up: the
  // width is 100 - 8 - 4 = 88 and the height 50 - 1 - 2 = 47.
  std::unique_ptr<QWidget> custom(NewCustomPadded(QMarginsF(8, 1, 4, 2), {padded}));
  place(custom.get(), {100, 50});
  EXPECT_EQ(padded->geometry(), QRect(8, 1, 88, 47));
  EXPECT_EQ(custom->layout()->minimumSize(), QSize(22, 13));

  auto* themed = new Probe({10, 10});
  std::unique_ptr<QWidget> withTheme(NewPadded({themed}));
  place(withTheme.get(), {100, 50});
  EXPECT_EQ(themed->geometry(), QRect(4, 4, 92, 42));

  auto* centred = new Probe({20, 10});
  std::unique_ptr<QWidget> centre(NewCenter({centred}));
  place(centre.get(), {100, 50});
  // The child keeps its minimum size and the rest is halved: (100 - 20) / 2 = 40 and (50 - 10) / 2
  // = 20.
  EXPECT_EQ(centred->geometry(), QRect(40, 20, 20, 10));
  EXPECT_EQ(centre->layout()->minimumSize(), QSize(20, 10));
}

// Five cells of 50 × 30 (the theme's padding is 4 units) in a grid placed `width` units wide.
struct FiveCells {
  FiveCells(int width, RowFill fill) : layout(new GridWrapLayout({50, 30}, fill)), grid(NewContainer(layout, {})) {
    for (int i = 0; i < 5; ++i) {
      cells.append(new Probe({1, 1}));
      layout->addWidget(cells.last());
    }
    place(grid.get(), {width, 400});
  }
  // Must stay declared before grid: members are initialised in declaration order, and grid is
  // built from this pointer. The container then owns the layout, so it is not deleted here.
  GridWrapLayout* layout;
  std::unique_ptr<QWidget> grid;
  QList<Probe*> cells;
};

// What the grid placed at `width` shows: its columns, the fourth cell's rect and its height.
struct GridCase {
  int width;
  int columns;
  QRect fourth;
  int height;
};

TEST(GridWrapLayout, WrapsFixedCellsByWidth) {
  // A row of n cells needs 54n - 4 units, so 107 holds two cells (104) but not three (158). Five
  // cells then take three rows, 3 * 34 - 4 = 98 high, and the fourth is the second of the second
  // row. At 1000 there are eighteen columns, more than there are cells.
  const GridCase cases[] = {
      {50, 1, {0, 102, 50, 30}, 166},
      {107, 2, {54, 34, 50, 30}, 98},
      {220, 4, {162, 0, 50, 30}, 64},
      {1000, 18, {162, 0, 50, 30}, 30},
  };
  for (const GridCase& c : cases) {
    FiveCells five(c.width, RowFill::Leave);
    EXPECT_EQ(five.layout->ColumnsFor(c.width), c.columns) << c.width;
    EXPECT_EQ(five.cells[3]->geometry(), c.fourth) << c.width;
    EXPECT_EQ(five.layout->heightForWidth(c.width), c.height) << c.width;
    EXPECT_EQ(five.layout->minimumSize(), QSize(50, c.height)) << c.width;
  }
}

// Stretched, as many cells fit a row as at their own size, and they then share what is left of
// its width alike, keeping their aspect, so that no band stays empty at the row's end.
TEST(GridWrapLayout, StretchedCellsShareTheRowsLeftoverWidth) {
  // Sizes are rounded down. At 103 a second cell misses by one unit, so the single column is 103
  // wide and 103 * 30 / 50 = 61 high, and five rows take 5 * 61 + 4 * 4 = 321. At 200 each of
  // three cells gets (200 - 8) / 3 = 64.
  const GridCase cases[] = {
      {50, 1, {0, 102, 50, 30}, 166},    // exactly one cell: nothing to share
      {40, 1, {0, 102, 50, 30}, 166},    // narrower than a cell: cells never shrink
      {103, 1, {0, 195, 103, 61}, 321},  // one cell widened to the whole row
      {107, 2, {55, 34, 51, 30}, 98},    // 3 units left over: one more for each cell
      {200, 3, {0, 42, 64, 38}, 80},     // 42 units shared by three cells
      {1000, 18, {165, 0, 51, 30}, 30},  // eighteen columns, one row of five
  };
  for (const GridCase& c : cases) {
    FiveCells five(c.width, RowFill::Stretch);
    EXPECT_EQ(five.layout->ColumnsFor(c.width), c.columns) << c.width;
    EXPECT_EQ(five.cells[3]->geometry(), c.fourth) << c.width;
    EXPECT_EQ(five.layout->heightForWidth(c.width), c.height) << c.width;
    // The last cell of a full row ends at the right edge, short of a rounding remainder.
    if (c.columns <= 5 && c.width >= 50) {
      // QRect::right() is the last column inside the rectangle, hence the extra 1. At 107 the
      // second cell ends at 55 + 51 = 106, leaving 1 unit, fewer than the two columns.
      EXPECT_LT(c.width - five.cells[c.columns - 1]->geometry().right() - 1, c.columns) << c.width;
    }
  }
}

TEST(GridWrapLayout, MeasuresOneRowUntilPlacedThenTheRowsOfItsWidth) {
  auto* layout = new GridWrapLayout({50, 30});
  std::unique_ptr<QWidget> grid(NewContainer(layout, {}));
  for (int i = 0; i < 5; ++i) layout->addWidget(new Probe({1, 1}));
  EXPECT_EQ(layout->minimumSize(), QSize(50, 30));
  place(grid.get(), {107, 400});
  EXPECT_EQ(layout->minimumSize(), QSize(50, 98));
  // Cells added later are measured at the width of the last placement: the sixth still fits
  // the third row, the seventh opens a fourth.
  layout->addWidget(new Probe({1, 1}));
  EXPECT_EQ(layout->minimumSize(), QSize(50, 98));
  layout->addWidget(new Probe({1, 1}));
  EXPECT_EQ(layout->minimumSize(), QSize(50, 132));
}

// Children of different widths at their size hints, 5 units apart; a child that would pass the
// right edge opens a new line under the tallest of the line before.
TEST(FlowLayout, WrapsChildrenOfDifferentWidthsByWidth) {
  struct Case {
    int width;
    QList<QPoint> at;
    int height;
  };
  // At 80 the second child ends at 75 and the third would pass the edge, so it opens a line at 20
  // + 5 = 25. At 10 no child fits, yet each gets a line of its own and the first stays at the top.
  const Case cases[] = {
      {200, {{0, 0}, {45, 0}, {80, 0}}, 20},
      {80, {{0, 0}, {45, 0}, {0, 25}}, 35},
      {50, {{0, 0}, {0, 15}, {0, 40}}, 50},
      {10, {{0, 0}, {0, 15}, {0, 40}}, 50},
  };
  for (const Case& c : cases) {
    auto* layout = new FlowLayout(5);
    std::unique_ptr<QWidget> flow(NewContainer(layout, {}));
    QList<Probe*> children{new Probe({40, 10}), new Probe({30, 20}), new Probe({50, 10})};
    for (Probe* child : children) layout->addWidget(child);
    // The minimum is the widest child by the tallest one, taken from different children.
    EXPECT_EQ(layout->minimumSize(), QSize(50, 20)) << "one line until placed";
    place(flow.get(), {c.width, 400});
    for (int i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->geometry(), QRect(c.at[i], children[i]->sizeHint())) << c.width << " child " << i;
    }
    EXPECT_EQ(layout->heightForWidth(c.width), c.height) << c.width;
    EXPECT_EQ(layout->minimumSize(), QSize(50, c.height)) << c.width;
  }
}

TEST(GridWrapLayout, SettlesInsideAScrollAreaWithHeightForWidth) {
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  scroll.setFrameShape(QFrame::NoFrame);
  scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new GridWrapLayout({50, 30});
  QWidget* grid = NewContainer(layout, {});
  QList<Probe*> cells;
  for (int i = 0; i < 10; ++i) {
    cells.append(new Probe({1, 1}));
    layout->addWidget(cells.last());
  }
  scroll.setWidget(grid);
  scroll.resize(220, 60);
  scroll.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Four cells per row over 220 units: three rows.
  EXPECT_EQ(cells[4]->geometry(), QRect(0, 34, 50, 30));
  EXPECT_EQ(cells[9]->geometry(), QRect(54, 68, 50, 30));
  // The grid is higher than the 60 unit viewport: its minimum height follows the width it was
  // placed at, 3 * 34 - 4 = 98.
  EXPECT_EQ(grid->height(), 98);
}

}  // namespace
}  // namespace mirolt::layout
