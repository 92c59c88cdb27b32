#pragma once

#include "ui/components/track_columns.h"
#include "ui/layout/item_layout.h"

#include <memory>

namespace mirolt::components {

// The columns of a track row, left to right at full height: the position, the name and the value
// columns (DR, peak, average and, when the report gives them, durations), as wide as `columns`
// measures them for the row's width. Every row of a table shares one TrackColumns, so the columns
// of all rows line up.
class columnLayout : public layout::ItemLayout {
 public:
  explicit columnLayout(std::shared_ptr<const TrackColumns> columns, QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  std::shared_ptr<const TrackColumns> m_columns;
};

}  // namespace mirolt::components
