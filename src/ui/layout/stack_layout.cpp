#include "ui/layout/stack_layout.h"

#include <QWidget>

namespace mirolt::layout {

void StackLayout::addItem(QLayoutItem* item) {
  ItemLayout::addItem(item);
  // Qt stacks siblings in creation order; raising each new child keeps the insertion order
  // even when the children were created in another order.
  if (QWidget* widget = item->widget()) widget->raise();
}

QSize StackLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  for (QLayoutItem* item : items) place(pass, item, rect);
  return LargestMinOf(items);
}

QWidget* NewStack(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new StackLayout, children, parent);
}

}  // namespace mirolt::layout
