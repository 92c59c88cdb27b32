/*
 * Adapts the shared grid arithmetic to a Qt layout: each arrange pass builds GridCells from the
 * stored cell size, the fill and the current padding, then takes every rectangle and the total
 * height from it.
 */
#include "ui/layout/grid_wrap_layout.h"

namespace mirolt::layout {

GridWrapLayout::GridWrapLayout(const QSize& cellSize, RowFill fill, QWidget* parent)
    : WrappingLayout(parent), m_cell(cellSize), m_fill(fill) {}

GridCells GridWrapLayout::cells() const { return {m_cell, padding(), m_fill}; }

int GridWrapLayout::ColumnsFor(int width) const { return cells().ColumnsFor(width); }

QSize GridWrapLayout::CellFor(int width) const { return cells().CellFor(width); }

QSize GridWrapLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const GridCells grid = cells();
  for (qsizetype index = 0; index < items.size(); ++index) {
    // `index` counts visible items only, so a hidden child leaves no empty cell. RectOf starts at
    // (0, 0), hence the shift to the area's corner.
    place(pass, items[index], grid.RectOf(static_cast<int>(index), rect.width()).translated(rect.topLeft()));
  }
  // The minimum width is one unstretched cell, so a parent may narrow the grid down to a single
  // column.
  return {m_cell.width(), grid.HeightFor(static_cast<int>(items.size()), rect.width())};
}

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent) {
  return NewContainer(new GridWrapLayout(cellSize, RowFill::Leave), children, parent);
}

}  // namespace mirolt::layout
