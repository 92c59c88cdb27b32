#include "ui/layout/item_layout.h"

#include <QWidget>

namespace mirolt::layout {

QSize MinSizeOf(const QWidget* widget) {
  const QSize size = widget->minimumSizeHint().expandedTo(widget->minimumSize());
  return size.expandedTo(QSize(0, 0));
}

QSize MinSizeOf(const QLayoutItem* item) {
  if (const QWidget* widget = const_cast<QLayoutItem*>(item)->widget()) return MinSizeOf(widget);
  return item->minimumSize().expandedTo(QSize(0, 0));
}

ItemLayout::ItemLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

ItemLayout::~ItemLayout() {
  while (!m_items.isEmpty()) delete m_items.takeFirst();
}

void ItemLayout::addItem(QLayoutItem* item) { m_items.append(item); }

int ItemLayout::count() const { return static_cast<int>(m_items.size()); }

QLayoutItem* ItemLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem* ItemLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  return m_items.takeAt(index);
}

QList<QLayoutItem*> ItemLayout::visibleItems() const {
  QList<QLayoutItem*> visible;
  for (QLayoutItem* item : m_items) {
    const QWidget* widget = item->widget();
    if (widget && widget->isHidden()) continue;
    visible.append(item);
  }
  return visible;
}

QWidget* NewContainer(ItemLayout* layout, std::initializer_list<QWidget*> children,
                      QWidget* parent) {
  auto* container = new QWidget(parent);
  container->setLayout(layout);
  for (QWidget* child : children) {
    if (child) layout->addWidget(child);
  }
  return container;
}

}  // namespace mirolt::layout
