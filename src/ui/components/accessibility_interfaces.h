#pragma once

#include "ui/components/accessible_items.h"

#include <QAccessibleWidget>
#include <QHash>

namespace mirolt::components {

// The list interface of an AccessibleItemSource widget. Items are made as they are asked for and
// live as long as the list's interface.
class ItemListAccessible : public QAccessibleWidget {
 public:
  explicit ItemListAccessible(QWidget* widget);
  ~ItemListAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  AccessibleItemSource* source() const;

  mutable QHash<int, QAccessible::Id> m_items;
};

}  // namespace mirolt::components
