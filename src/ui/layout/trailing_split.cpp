/*
 * Splits the width between the first two items: the trailing one keeps its minimum and the leading
 * one gets the remainder.
 */
#include "ui/layout/trailing_split.h"

#include <algorithm>

namespace mirolt::layout {

QSize TrailingSplitLayout::arrange(const QRect& rect, Pass pass) const {
  if (m_items.size() < 2) return {0, 0};
  const QSize leading = MinSizeOf(m_items[0]);
  const QSize trailing = MinSizeOf(m_items[1]);
  // At width 300 with a trailing minimum of 80, the leading item gets 300 - 80 - 16 = 204. In a
  // narrower area it stops at its own minimum, and the trailing item then extends past the right
  // edge.
  const int leadingWidth = std::max(leading.width(), rect.width() - trailing.width() - kGap);
  place(pass, m_items[0], QRect(rect.x(), rect.y(), leadingWidth, leading.height()));
  place(pass, m_items[1], QRect(rect.x() + leadingWidth + kGap, rect.y(), trailing.width(), rect.height()));
  return {leading.width() + kGap + trailing.width(), std::max(leading.height(), trailing.height())};
}

QWidget* NewTrailingSplit(QWidget* leading, QWidget* trailing, QWidget* parent) {
  return NewContainer(new TrailingSplitLayout, {leading, trailing}, parent);
}

}  // namespace mirolt::layout
