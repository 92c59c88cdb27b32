#include "ui/layout/stack_layout.h"

#include <QWidget>

namespace mirolt::layout {

void StackLayout::addItem(QLayoutItem* item) {
  ItemLayout::addItem(item);
  // Qt stacks siblings in creation order; raising each new child keeps the insertion order
  // even when the children were created in another order.
  if (QWidget* widget = item->widget()) widget->raise();
}

void StackLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (QLayoutItem* item : visibleItems()) item->setGeometry(rect);
}

QSize StackLayout::minimumSize() const {
  QSize size(0, 0);
  for (QLayoutItem* item : visibleItems()) size = size.expandedTo(MinSizeOf(item));
  return size;
}

QWidget* NewStack(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new StackLayout, children, parent);
}

}  // namespace mirolt::layout
