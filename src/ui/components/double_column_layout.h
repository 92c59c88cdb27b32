#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::components {

// A label/value pair: the first child takes the left third (33 %) of the width, every later
// child the rest; all at full height.
class doubleColumnLayout : public layout::ItemLayout {
 public:
  static constexpr float kLeftShare = 0.33f;

  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

}  // namespace mirolt::components
