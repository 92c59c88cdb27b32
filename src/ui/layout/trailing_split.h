#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Child 1 at its minimum width against the right edge, as tall as the area; child 0 takes the
// rest of the width before it, `kGap` units apart, at its minimum height. With fewer than two
// children nothing is placed.
class TrailingSplitLayout : public ItemLayout {
 public:
  static constexpr int kGap = 16;

  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

QWidget* NewTrailingSplit(QWidget* leading, QWidget* trailing, QWidget* parent = nullptr);

}  // namespace mirolt::layout
