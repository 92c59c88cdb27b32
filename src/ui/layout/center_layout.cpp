#include "ui/layout/center_layout.h"

namespace mirolt::layout {

void CenterLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (QLayoutItem* item : visibleItems()) {
    const QSize min = MinSizeOf(item);
    const QPoint topLeft(rect.x() + (rect.width() - min.width()) / 2,
                         rect.y() + (rect.height() - min.height()) / 2);
    item->setGeometry(QRect(topLeft, min));
  }
}

QSize CenterLayout::minimumSize() const {
  QSize size(0, 0);
  for (QLayoutItem* item : visibleItems()) size = size.expandedTo(MinSizeOf(item));
  return size;
}

QWidget* NewCenter(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new CenterLayout, children, parent);
}

}  // namespace mirolt::layout
