/*
 * Fills lines from left to right in one sweep, tracking the tallest item of the current line to
 * know where the next one starts.
 */
#include "ui/layout/flow_layout.h"

#include <algorithm>

namespace mirolt::layout {

FlowLayout::FlowLayout(std::optional<int> gap, QWidget* parent) : WrappingLayout(parent), m_gap(gap) {}

QSize FlowLayout::arrange(const QRect& rect, Pass pass) const {
  const int gap = m_gap.value_or(padding());
  int x = rect.x();
  int y = rect.y();
  int lineHeight = 0;
  int widest = 0;
  for (QLayoutItem* item : visibleItems()) {
    const QSize size = item->sizeHint();
    // The first item of a line never wraps, so one wider than the rect overhangs instead of
    // leaving an empty line. QRect::right() is x + width - 1, hence the + 1: an exact fit stays.
    if (x > rect.x() && x + size.width() > rect.right() + 1) {
      x = rect.x();
      y += lineHeight + gap;
      lineHeight = 0;
    }
    place(pass, item, QRect(QPoint(x, y), size));
    x += size.width() + gap;
    lineHeight = std::max(lineHeight, size.height());
    widest = std::max(widest, size.width());
  }
  return {widest, y + lineHeight - rect.y()};
}

QWidget* NewFlow(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new FlowLayout, children, parent);
}

}  // namespace mirolt::layout
