#include "ui/components/virtual_list.h"

#include "ui/components/accessibility.h"

#include "ui/components/focus_ring.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace mirolt::components {

VirtualList::VirtualList(LengthFunc length, CreateFunc create, UpdateFunc update, int rowHeight,
                         QWidget* parent)
    : QAbstractScrollArea(parent),
      m_length(std::move(length)),
      m_rowHeight(std::max(1, rowHeight)),
      m_rowGap(static_cast<int>(std::lround(theme::ThemeSize(parent, theme::SizeNamePadding)))),
      m_rows(
          [this, create = std::move(create)] {
            QWidget* widget = create();
            widget->setParent(viewport());
            return widget;
          },
          std::move(update)),
      m_focusRing(this, 0),
      m_keyboardFocus(this, [this](bool visible) { m_focusRing.SetShown(visible); }) {
  EnsureComponentAccessibility();
  // Transparent all the way down, so that every visible glass row repaints in full on each
  // scroll step instead of having stale pixels blitted.
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (m_scrolled) m_scrolled(value);
  });
  m_count = std::max(0, m_length());
  updateScrollRange();
  // A control of a row that gains focus from outside its row (a click, a page setting focus)
  // comes into view; moving within a row, as when a row swaps its content, scrolls nothing.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const int row = now ? m_rows.RowOf(now) : -1;
    if (row >= 0 && (old == nullptr || m_rows.RowOf(old) != row)) ensureRowVisible(row);
  });
}

void VirtualList::SetRowGap(int gap) {
  gap = std::max(0, gap);
  if (m_rowGap == gap) return;
  m_rowGap = gap;
  updateScrollRange();
  layoutRows(false);
}

void VirtualList::Refresh() {
  m_count = std::max(0, m_length());
  updateScrollRange();
  layoutRows(true);
}

int VirtualList::ScrollOffset() const { return verticalScrollBar()->value(); }

void VirtualList::SetScrollOffset(int offset) { verticalScrollBar()->setValue(offset); }

void VirtualList::ScrollToRow(int index) { SetScrollOffset(index * pitch()); }

void VirtualList::SetOnScrolled(ScrolledFunc scrolled) { m_scrolled = std::move(scrolled); }

QSize VirtualList::minimumSizeHint() const { return {0, 0}; }

QSize VirtualList::sizeHint() const { return {0, m_rowHeight}; }

void VirtualList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  layoutRows(false);
}

void VirtualList::scrollContentsBy(int, int) {
  // The rows are placed again rather than blitted: their content may be translucent.
  layoutRows(false);
}

bool VirtualList::viewportEvent(QEvent* event) {
  // The viewport paints nothing itself; the default handler would fill it.
  if (event->type() == QEvent::Paint) return true;
  return QAbstractScrollArea::viewportEvent(event);
}

namespace {

// Whether Tab may stop at `widget`.
bool isTabStop(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() &&
         widget->isEnabled() && widget->focusProxy() == nullptr;
}

// The tab stops inside a row, in the order of its widget tree.
std::vector<QWidget*> tabStops(const QWidget* row) {
  std::vector<QWidget*> stops;
  for (QWidget* child : row->findChildren<QWidget*>()) {
    if (isTabStop(child)) stops.push_back(child);
  }
  return stops;
}

}  // namespace

void VirtualList::ensureRowVisible(int index) {
  const int top = index * pitch();
  const int bottom = top + m_rowHeight;
  const int view = viewport()->height();
  if (top < ScrollOffset()) {
    SetScrollOffset(top);
  } else if (bottom > ScrollOffset() + view) {
    SetScrollOffset(bottom - view);
  }
}

bool VirtualList::focusNextPrevChild(bool next) {
  QWidget* focused = QApplication::focusWidget();
  const int step = next ? 1 : -1;
  int row = focused ? m_rows.RowOf(focused) : -1;
  if (row >= 0) {
    // The next stop inside the same row, if any.
    const std::vector<QWidget*> stops = tabStops(RowWidgetFor(row));
    const auto at = std::find(stops.begin(), stops.end(), focused);
    if (at != stops.end()) {
      const auto position = (at - stops.begin()) + step;
      if (position >= 0 && position < static_cast<std::ptrdiff_t>(stops.size())) {
        stops[static_cast<size_t>(position)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    row += step;
  } else if (focused == this && next) {
    // From the list itself into its first row in view.
    row = pitch() > 0 ? ScrollOffset() / pitch() : 0;
  } else {
    return QAbstractScrollArea::focusNextPrevChild(next);
  }

  // The rows further on, each brought into view so that it has a widget.
  for (; row >= 0 && row < m_count; row += step) {
    ensureRowVisible(row);
    QWidget* widget = RowWidgetFor(row);
    if (!widget) break;
    const std::vector<QWidget*> stops = tabStops(widget);
    if (stops.empty()) continue;
    (next ? stops.front() : stops.back())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return focusOutsideRows(focused, next);
}

void VirtualList::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Tab into the list goes on into its top row in view.
  if (event->reason() == Qt::TabFocusReason) focusNextPrevChild(true);
}

bool VirtualList::focusOutsideRows(QWidget* from, bool next) {
  // The widgets of the rows stand in the focus chain in the order they were made; past the
  // rows, the chain is walked for the first stop that is neither one of them nor the list.
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (viewport()->isAncestorOf(w) || w == this || w->window() != window()) continue;
    if (!isTabStop(w)) continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void VirtualList::updateScrollRange() {
  const int content = m_count > 0 ? m_count * pitch() - m_rowGap : 0;
  const int view = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, content - view));
  bar->setPageStep(view);
  bar->setSingleStep(std::max(1, pitch() / 4));
}

void VirtualList::layoutRows(bool refill) {
  const int offset = ScrollOffset();
  const int view = viewport()->height();
  int first = 0, last = -1;
  if (m_count > 0 && view > 0) {
    first = std::max(0, offset / pitch() - kOverscanRows);
    last = std::min(m_count - 1, (offset + view - 1) / pitch() + kOverscanRows);
  }

  // Free the widgets whose rows left the range (all of them when refilling); keep the others
  // where they are.
  if (refill) {
    m_rows.Keep(0, -1);
  } else {
    m_rows.Keep(first, last);
  }

  // A row holding focus that leaves the range hands focus to the list itself, rather than
  // letting it wander along the focus chain when the row is hidden or filled anew.
  if (QWidget* focused = QApplication::focusWidget(); focused && m_rows.IsInFreeWidget(focused)) {
    setFocus(Qt::OtherFocusReason);
  }

  m_rows.Fill(first, last);
  const int width = viewport()->width();
  m_rows.Place([&](int index) { return QRect(0, index * pitch() - offset, width, m_rowHeight); });
}

}  // namespace mirolt::components
