/*
 * Splits a row between the first item, at 33 % of the width, and the later items, which all get
 * the same remaining rectangle. A width of 200 gives 66 and 134.
 */
#include "ui/components/double_column_layout.h"

#include <algorithm>
#include <cmath>

namespace mirolt::components {

QSize doubleColumnLayout::arrange(const QRect& rect, Pass pass) const {
  if (m_items.isEmpty()) return {0, 0};
  const int leftWidth = static_cast<int>(std::lround(kLeftShare * static_cast<float>(rect.width())));
  place(pass, m_items[0], QRect(rect.x(), rect.y(), leftWidth, rect.height()));
  const QList<QLayoutItem*> rightItems = m_items.mid(1);
  for (QLayoutItem* item : rightItems) {
    // Taking the remainder, rather than rounding a second share, leaves no gap at the right edge.
    place(pass, item, QRect(rect.x() + leftWidth, rect.y(), rect.width() - leftWidth, rect.height()));
  }
  const QSize left = layout::MinSizeOf(m_items[0]);
  const QSize right = layout::LargestMinOf(rightItems);
  return {std::max(3 * left.width(), right.width()), std::max(left.height(), right.height())};
}

}  // namespace mirolt::components
