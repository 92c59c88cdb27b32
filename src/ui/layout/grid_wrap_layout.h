#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Children in cells of one fixed size, left to right, wrapping to the next row when the width
// is used up, with the theme's padding between cells. The minimum width is one cell; the
// height follows the width (heightForWidth), and minimumSize() reports the height at the width
// of the last placement (one row before the first).
class GridWrapLayout : public ItemLayout {
 public:
  explicit GridWrapLayout(const QSize& cellSize, QWidget* parent = nullptr);

  void setGeometry(const QRect& rect) override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // Cells per row for a given width (at least 1).
  int ColumnsFor(int width) const;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  QSize m_cell;
  // Wide enough for every cell in one row until the first placement.
  int m_placedWidth = QWIDGETSIZE_MAX;
};

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent = nullptr);

}  // namespace mirolt::layout
