#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// The first child fills the area inside a fixed 16-unit margin; further children are left
// alone.
class MaxPaddedLayout : public ItemLayout {
 public:
  static constexpr int kMargin = 16;

  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

QWidget* NewMaxPadded(QWidget* content, QWidget* parent = nullptr);

}  // namespace mirolt::layout
