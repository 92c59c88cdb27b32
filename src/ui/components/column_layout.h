#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::components {

// The columns of a track row, left to right at full height: the position column just wide
// enough for a two-digit number, the name column at 40 % of the width and the value columns (DR,
// peak, average and, when the report gives them, durations) of one sixth each. The value columns
// never get narrower than the longest word of their titles ("Duration"): in a narrow table the
// name column gives up the width first, down to its own minimum.
// Every row measures the same texts, so the columns of all rows line up.
class columnLayout : public layout::ItemLayout {
 public:
  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;
};

}  // namespace mirolt::components
