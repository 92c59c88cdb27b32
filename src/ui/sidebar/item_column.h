#pragma once

#include "ui/components/accessible_items.h"
#include "ui/components/keyboard_focus.h"
#include "ui/components/row_recycler.h"
#include "ui/theme/theme.h"

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mirolt::components {
class PlainTextMeasure;
class TextLabel;
}

namespace mirolt::sidebar {

class SidebarItem;

// The scrolling middle of the sidebar: a vertical list of sidebar items, one under the other with
// the theme's padding between them, that makes item widgets only for the rows in view and fills
// them again for other rows while scrolling. Rows may differ in height (long labels wrap); every
// row's height and position is computed from its label, so positions are known for rows that
// have no widget. The background is transparent: the sidebar's glass shows through.
//
// The list takes keyboard focus as one stop on behalf of its rows (its row widgets come and go
// with scrolling, so they cannot hold focus themselves): its current row shows the focus ring
// while the focus came from the keyboard, and the keys on it are handed to the owner as requests.
class ItemColumn : public QAbstractScrollArea, public components::AccessibleItemSource {
  Q_OBJECT

 public:
  struct Row {
    QString label;
    theme::Resource icon;
  };
  // Fills `widget` for `row`: called whenever a widget starts showing that row.
  using BindFunc = std::function<void(int row, SidebarItem* widget)>;

  // Rows kept ready beyond each edge of the view.
  static constexpr int kOverscanRows = 2;
  // Rows whose labels are measured at once when the list is measured; the labels of the rows
  // past them are measured on the background pool, each such row counted one line high until
  // then, so that a sidebar of thousands of artists never holds the window up.
  static constexpr int kRowsMeasuredAtOnce = 1000;
  static constexpr int kWheelStep = 20;

  ItemColumn(std::vector<Row> rows, BindFunc bind, QWidget* parent = nullptr);
  ~ItemColumn() override;

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  // Shows `rows` instead, reusing the widgets: they are bound again for the rows in view. The
  // scroll position is kept as far as the new rows reach.
  void SetRows(std::vector<Row> rows);
  // The row's top edge and height inside the whole list, in units.
  int RowY(int row);
  int RowHeight(int row);
  int ContentHeight();

  // The vertical offset of the view into the list (clamped to the content) and its height.
  int ScrollOffset() const;
  void SetScrollOffset(int offset);
  int ViewHeight() const;

  // The widget showing `row`, or null when the row is out of view.
  SidebarItem* WidgetFor(int row) const { return m_widgets.WidgetFor(row); }
  int WidgetCount() const { return m_widgets.WidgetCount(); }
  // Calls fn for every widget that shows a row now.
  void ForEachShownRow(const std::function<void(int row, SidebarItem* widget)>& fn) const;

  // The row keyboard focus stands on while the list holds focus: the one last made current, or
  // row 0 before any (-1 only without rows).
  int CurrentRow() const;
  void SetCurrentRow(int row);

  // Scrolls so that `row` is in view: a row above the view comes to its top, a row below ends
  // `bottomMargin` units above its bottom edge, a row in view stays where it is.
  void ScrollRowIntoView(int row, int bottomMargin);

  // What the list asks of its owner from the keyboard, standing on `row`.
  struct KeyActions {
    std::function<void(int row, int delta)> step;  // Up (-1) or Down (+1) pressed
    std::function<void(int row)> activate;         // Enter, Return or Space pressed
    std::function<void(int row)> focusShown;       // the list's focus started to show
  };
  void SetKeyActions(KeyActions actions) { m_keyActions = std::move(actions); }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

  // Every row, to assistive technology, as the pages they open.
  int AccessibleItemCount() const override { return RowCount(); }
  QString AccessibleItemName(int item) const override { return m_rows[static_cast<size_t>(item)].label; }
  QRect AccessibleItemRect(int item) override;
  int AccessibleCurrentItem() const override { return CurrentRow(); }
  void FocusAccessibleItem(int item) override;
  void PressAccessibleItem(int item) override;
  QAccessible::Role AccessibleItemRole() const override { return QAccessible::PageTab; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Row edges measured at one width: tops[i] is row i's top edge, the last entry the content
  // height.
  struct Measured {
    int width = -1;
    std::vector<int> tops;
  };

  int padding() const;
  // The row edges for the width the rows get now.
  const std::vector<int>& tops();
  const std::vector<int>& measureAt(Measured& measured, int width);
  // Measures the labels past kRowsMeasuredAtOnce that have no size yet on the pool, and the
  // rows again once they have (one task at a time).
  void measureRestLater(const components::PlainTextMeasure& measure);
  void updateScrollRange();
  void layoutRows();
  void showRings();

  std::vector<Row> m_rows;
  // The one-line size of every label measured so far: a new order of the same labels measures
  // nothing again.
  std::unordered_map<QString, QSize> m_plainSizes;
  bool m_measuringRest = false;
  components::RowRecycler<SidebarItem> m_widgets;
  // Measures row heights; never shown.
  std::unique_ptr<components::TextLabel> m_probe;
  // The rows measured beside the scroll bar, and across the whole width for when they fit without it.
  Measured m_besideBar;
  Measured m_wholeWidth;
  int m_currentRow = -1;
  KeyActions m_keyActions;
  components::KeyboardFocus m_keyboardFocus;
};

}  // namespace mirolt::sidebar
