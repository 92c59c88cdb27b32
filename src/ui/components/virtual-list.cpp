/*
 * Shows a long list with few widgets by giving each slot a row index and reassigning slots as rows
 * enter and leave the view. Scrolling, resizing and changed settings end in layoutRows(), which
 * frees slots, fills them through m_update and places them. updateScrollRange() runs before it
 * wherever the content or view height changes, because the scroll bar clamps its value there and
 * layoutRows() reads that value. A slot index of -1 marks a free widget.
 */
#include "ui/components/virtual-list.h"

#include "ui/theme/theme.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace mirolt::components {

VirtualList::VirtualList(LengthFunc length, CreateFunc create, UpdateFunc update, int rowHeight,
                         QWidget* parent)
    : QAbstractScrollArea(parent),
      m_length(std::move(length)),
      m_create(std::move(create)),
      m_update(std::move(update)),
      m_rowHeight(std::max(1, rowHeight)),
      m_rowGap(static_cast<int>(std::lround(theme::ThemeSize(parent, theme::SizeNamePadding)))) {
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
  // Asked once here and again only in Refresh(); a change in the data goes unnoticed until then.
  // No row widgets are made yet: the first resize lays them out.
  m_count = std::max(0, m_length());
  updateScrollRange();
}

void VirtualList::SetRowHeight(int height) {
  height = std::max(1, height);
  if (m_rowHeight == height) return;
  m_rowHeight = height;
  updateScrollRange();
  // A new height fills the rows again, whereas a new gap only moves them.
  layoutRows(true);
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

// The scroll bar clamps the offset, so a row near the end may come to rest below the top of the
// view.
void VirtualList::ScrollToRow(int index) { SetScrollOffset(index * pitch()); }

void VirtualList::SetOnScrolled(ScrolledFunc scrolled) { m_scrolled = std::move(scrolled); }

QWidget* VirtualList::RowWidgetFor(int index) const {
  for (const Slot& slot : m_slots) {
    // The check on `index` keeps a request for -1 from matching a free slot.
    if (slot.index == index && index >= 0) return slot.widget;
  }
  return nullptr;
}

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

void VirtualList::updateScrollRange() {
  // The last row has no gap after it: 10 rows at a pitch of 48 with a gap of 8 make 472, and a
  // view of 200 then scrolls from 0 to 272.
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
  // This empty range stands when there are no rows or no height; every slot is then freed and
  // hidden.
  int first = 0, last = -1;
  if (m_count > 0 && view > 0) {
    first = std::max(0, offset / pitch() - kOverscanRows);
    // The - 1 takes the last pixel in view, so a row starting exactly at the lower edge is not
    // counted as visible. At offset 100, view 200 and pitch 48 the visible rows are 2 to 6, before
    // the overscan is added.
    last = std::min(m_count - 1, (offset + view - 1) / pitch() + kOverscanRows);
  }

  // Free the widgets whose rows left the range (all of them when refilling); keep the others
  // where they are.
  std::vector<bool> shown(static_cast<size_t>(std::max(0, last - first + 1)), false);
  for (Slot& slot : m_slots) {
    if (!refill && slot.index >= first && slot.index <= last) {
      shown[static_cast<size_t>(slot.index - first)] = true;
    } else {
      slot.index = -1;
    }
  }

  auto freeSlot = m_slots.begin();
  for (int index = first; index <= last; ++index) {
    if (shown[static_cast<size_t>(index - first)]) continue;
    // The search goes on from the last slot filled, as those before it are all in use.
    freeSlot = std::find_if(freeSlot, m_slots.end(), [](const Slot& s) { return s.index < 0; });
    if (freeSlot == m_slots.end()) {
      QWidget* widget = m_create();
      widget->setParent(viewport());
      m_slots.push_back({widget, -1});
      // push_back may invalidate the iterator, so it is taken again from the end.
      freeSlot = m_slots.end() - 1;
    }
    freeSlot->index = index;
    m_update(index, freeSlot->widget);
    ++freeSlot;
  }

  const int width = viewport()->width();
  for (Slot& slot : m_slots) {
    if (slot.index < 0) {
      slot.widget->hide();
      continue;
    }
    // Kept rows are moved as well, since the offset or pitch may have changed: row 3 at pitch 48
    // and offset 100 goes to y = 44.
    slot.widget->setGeometry(0, slot.index * pitch() - offset, width, m_rowHeight);
    slot.widget->show();
  }
}

}  // namespace mirolt::components
