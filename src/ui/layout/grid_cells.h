#pragma once

#include <QRect>
#include <QSize>

#include <utility>

namespace mirolt::layout {

// What the cells do with the width a row has left once as many cells as fit are in it.
enum class RowFill {
  Leave,    // the cells keep their size; the rest of the row stays empty at its end
  Stretch,  // the cells widen alike, keeping their aspect, so that each row ends at the edge
};

// The arithmetic of cells of one size laid left to right in rows that wrap: as many cells as fit
// at `cell` make a row, `padding` apart, and with RowFill::Stretch they share the row's leftover
// width. A layout that places a child in every cell and a list that only places the cells in
// view both ask here, so they agree on every rectangle.
struct GridCells {
  QSize cell;
  int padding = 0;
  RowFill fill = RowFill::Leave;

  // Cells per row for a given width (at least 1).
  int ColumnsFor(int width) const;
  // The size of every cell for a given width.
  QSize CellFor(int width) const;
  // The rectangle of cell `index` in a grid `width` wide whose top left is (0, 0).
  QRect RectOf(int index, int width) const;
  // The height `count` cells take at `width` (0 for none).
  int HeightFor(int count, int width) const;
  // The first and last of `count` cells whose rows meet the band top…bottom (inclusive), or
  // first > last when none does.
  std::pair<int, int> IndexesBetween(int top, int bottom, int count, int width) const;
};

}  // namespace mirolt::layout
