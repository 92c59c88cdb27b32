#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Every child fills the whole rect; later children are drawn on top (raised in insertion
// order). The minimum size is the largest child minimum.
class StackLayout : public ItemLayout {
 public:
  using ItemLayout::ItemLayout;

  void addItem(QLayoutItem* item) override;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

QWidget* NewStack(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

}  // namespace mirolt::layout
