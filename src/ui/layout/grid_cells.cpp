/*
 * Works out a uniform grid by arithmetic alone, with the column count and cell size derived afresh
 * from the width in each call, so positions, total height and index ranges agree for the same
 * width.
 */
#include "ui/layout/grid_cells.h"

#include <algorithm>

namespace mirolt::layout {

// The last column needs no padding after it, so one is added to the width: cells of 100 with
// padding 10 fit three times in 320.
int GridCells::ColumnsFor(int width) const { return std::max(1, (width + padding) / (cell.width() + padding)); }

QSize GridCells::CellFor(int width) const {
  const int columns = ColumnsFor(width);
  if (fill == RowFill::Leave || width <= cell.width()) return cell;
  const int stretched = (width - (columns - 1) * padding) / columns;
  return {stretched, cell.height() * stretched / cell.width()};
}

QRect GridCells::RectOf(int index, int width) const {
  const int columns = ColumnsFor(width);
  const QSize size = CellFor(width);
  return {(index % columns) * (size.width() + padding), (index / columns) * (size.height() + padding), size.width(),
          size.height()};
}

int GridCells::HeightFor(int count, int width) const {
  if (count <= 0) return 0;
  const int columns = ColumnsFor(width);
  const int rows = (count + columns - 1) / columns;
  return rows * (CellFor(width).height() + padding) - padding;
}

std::pair<int, int> GridCells::IndexesBetween(int top, int bottom, int count, int width) const {
  const int columns = ColumnsFor(width);
  const int pitch = CellFor(width).height() + padding;
  const int firstRow = std::max(0, top / pitch);
  // Division rounds toward zero, so a negative bottom would otherwise count as row 0.
  const int lastRow = bottom < 0 ? -1 : bottom / pitch;
  // Both indexes are inclusive; an empty range comes out with the last below the first, as 0 and
  // -1 when count is 0.
  return {std::min(count, firstRow * columns), std::min(count, (lastRow + 1) * columns) - 1};
}

}  // namespace mirolt::layout
