#pragma once

#include "ui/layout/grid_cells.h"
#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Children in cells of one size, left to right, wrapping to the next row when the width is used
// up, with the theme's padding between cells. As many cells as fit at `cellSize` make a row;
// with RowFill::Stretch they then share the row's leftover width. The minimum width is one cell.
class GridWrapLayout : public WrappingLayout {
 public:
  explicit GridWrapLayout(const QSize& cellSize, RowFill fill = RowFill::Leave, QWidget* parent = nullptr);

  // Cells per row for a given width (at least 1).
  int ColumnsFor(int width) const;
  // The size of every cell for a given width.
  QSize CellFor(int width) const;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  // The cells at the theme's padding of the managed widget.
  GridCells cells() const;

  QSize m_cell;
  RowFill m_fill;
};

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent = nullptr);

}  // namespace mirolt::layout
