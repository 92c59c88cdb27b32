/*
 * Tries equal columns first and falls through to a vertical stack when they would be too narrow.
 * The height returned therefore depends on the width of the rect passed in.
 */
#include "ui/layout/even_columns.h"

#include <algorithm>

namespace mirolt::layout {

EvenColumnsLayout::EvenColumnsLayout(int minColumnWidth, QWidget* parent)
    : WrappingLayout(parent), m_minColumnWidth(minColumnWidth) {}

QSize EvenColumnsLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const QSize largest = LargestMinOf(items);
  const auto count = static_cast<int>(items.size());
  // Rounded down: three children in 502 units get 156 each, and the last one is widened to 158.
  const int columnWidth = (rect.width() - kGap * (count - 1)) / count;

  if (std::max(largest.width(), m_minColumnWidth) <= columnWidth) {
    // A rect lower than the tallest child does not squeeze the row.
    const int rowHeight = std::max(rect.height(), largest.height());
    for (int i = 0; i < count; ++i) {
      const int x = i * (columnWidth + kGap);
      // The last column ends at the right edge whatever the rounding left over.
      const int width = i + 1 == count ? rect.width() - x : columnWidth;
      place(pass, items[i], QRect(rect.x() + x, rect.y(), width, rowHeight));
    }
    // The width stays the widest child's, not the row's, which lets the parent shrink far enough
    // to reach the stacked form.
    return largest;
  }

  int y = 0;
  for (QLayoutItem* item : items) {
    if (y > 0) y += kGap;
    const int height = MinSizeOf(item).height();
    place(pass, item, QRect(rect.x(), rect.y() + y, rect.width(), height));
    y += height;
  }
  return {largest.width(), y};
}

QWidget* NewEvenColumns(std::initializer_list<QWidget*> children, int minColumnWidth, QWidget* parent) {
  return NewContainer(new EvenColumnsLayout(minColumnWidth), children, parent);
}

}  // namespace mirolt::layout
