/*
 * Centres each visible item on its own at its minimum size, so several items overlap.
 */
#include "ui/layout/center_layout.h"

namespace mirolt::layout {

QSize CenterLayout::arrange(const QRect& rect, Pass pass) const {
  QSize largest(0, 0);
  for (QLayoutItem* item : visibleItems()) {
    const QSize min = MinSizeOf(item);
    largest = largest.expandedTo(min);
    // An item larger than the rect overhangs both sides: 100 wide in 80 starts at -10.
    const QPoint topLeft(rect.x() + (rect.width() - min.width()) / 2,
                         rect.y() + (rect.height() - min.height()) / 2);
    place(pass, item, QRect(topLeft, min));
  }
  return largest;
}

QWidget* NewCenter(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new CenterLayout, children, parent);
}

}  // namespace mirolt::layout
