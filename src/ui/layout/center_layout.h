#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Every child at its minimum size, centred in the rect; the minimum is the largest child's.
class CenterLayout : public ItemLayout {
 public:
  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

QWidget* NewCenter(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

}  // namespace mirolt::layout
