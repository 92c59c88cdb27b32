#pragma once

#include "ui/components/focus_ring.h"
#include "ui/components/keyboard_focus.h"
#include "ui/components/row_recycler.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <functional>

namespace mirolt::components {

// A vertical list of equally tall rows that makes row widgets only for the rows in view (plus a
// few above and below) and reuses them while scrolling: a row that leaves the view is filled
// again for a row that enters it. With 10,000 rows it holds as many widgets as fit on screen.
// Rows are separated by a gap, the theme's padding unless set otherwise. The background is
// transparent, so glass rows show the glass beneath them.
//
// Tab walks the controls of the rows in row order, from the top row in view, bringing each row
// into view as it comes, and leaves the list after the last row; a control in a row that takes
// focus in any other way is scrolled into view too. When the row holding focus scrolls away, the
// list itself keeps the focus (with a ring around it while the keyboard is in use), and Tab
// goes on from the top row in view.
class VirtualList : public QAbstractScrollArea {
 public:
  using LengthFunc = std::function<int()>;
  using CreateFunc = std::function<QWidget*()>;
  using UpdateFunc = std::function<void(int index, QWidget* row)>;
  using ScrolledFunc = std::function<void(int offset)>;

  // Rows kept ready beyond each edge of the view.
  static constexpr int kOverscanRows = 2;

  // length: the number of rows; create: a new, empty row (the template); update: fills a row
  // widget for an index, called whenever the widget starts showing that index.
  VirtualList(LengthFunc length, CreateFunc create, UpdateFunc update, int rowHeight,
              QWidget* parent = nullptr);

  int RowHeight() const { return m_rowHeight; }
  int RowGap() const { return m_rowGap; }
  void SetRowGap(int gap);

  // Asks for the length again and fills every row in view anew.
  void Refresh();

  // The scroll position in units from the top, and moving it (clamped to the content).
  int ScrollOffset() const;
  void SetScrollOffset(int offset);
  void ScrollToRow(int index);
  // Called with the new offset whenever the position changes.
  void SetOnScrolled(ScrolledFunc scrolled);

  // The row widgets made so far, and the widget now showing `index` (null when not in view).
  int RowWidgetCount() const { return m_rows.WidgetCount(); }
  QWidget* RowWidgetFor(int index) const { return m_rows.WidgetFor(index); }

  // Whether the list itself shows the keyboard focus ring now.
  bool FocusRingShown() const { return m_focusRing.Shown(); }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  int pitch() const { return m_rowHeight + m_rowGap; }
  void updateScrollRange();
  void layoutRows(bool refill);
  // Scrolls as little as needed for row `index` to be wholly in view.
  void ensureRowVisible(int index);
  // Focus moved by Tab (next) or Backtab to the nearest control outside the rows.
  bool focusOutsideRows(QWidget* from, bool next);

  LengthFunc m_length;
  ScrolledFunc m_scrolled;
  int m_rowHeight;
  int m_rowGap;
  int m_count = 0;
  RowRecycler<QWidget> m_rows;
  LazyFocusRing m_focusRing;
  KeyboardFocus m_keyboardFocus;
};

}  // namespace mirolt::components
