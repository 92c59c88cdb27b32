#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Children in cells of one fixed size, left to right, wrapping to the next row when the width
// is used up, with the theme's padding between cells. The minimum width is one cell.
class GridWrapLayout : public WrappingLayout {
 public:
  explicit GridWrapLayout(const QSize& cellSize, QWidget* parent = nullptr);

  // Cells per row for a given width (at least 1).
  int ColumnsFor(int width) const;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  QSize m_cell;
};

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent = nullptr);

}  // namespace mirolt::layout
