#include "ui/layout/grid_wrap_layout.h"

namespace mirolt::layout {

GridWrapLayout::GridWrapLayout(const QSize& cellSize, RowFill fill, QWidget* parent)
    : WrappingLayout(parent), m_cell(cellSize), m_fill(fill) {}

int GridWrapLayout::ColumnsFor(int width) const {
  const int pad = padding();
  return std::max(1, (width + pad) / (m_cell.width() + pad));
}

QSize GridWrapLayout::CellFor(int width) const {
  const int columns = ColumnsFor(width);
  if (m_fill == RowFill::Leave || width <= m_cell.width()) return m_cell;
  const int stretched = (width - (columns - 1) * padding()) / columns;
  return {stretched, m_cell.height() * stretched / m_cell.width()};
}

QSize GridWrapLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const int pad = padding();
  const int columns = ColumnsFor(rect.width());
  const QSize cell = CellFor(rect.width());
  for (qsizetype index = 0; index < items.size(); ++index) {
    const int column = static_cast<int>(index % columns);
    const int row = static_cast<int>(index / columns);
    place(pass, items[index],
          QRect(rect.x() + column * (cell.width() + pad), rect.y() + row * (cell.height() + pad), cell.width(),
                cell.height()));
  }
  const int rows = static_cast<int>((items.size() + columns - 1) / columns);
  return {m_cell.width(), rows * (cell.height() + pad) - pad};
}

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent) {
  return NewContainer(new GridWrapLayout(cellSize, RowFill::Leave), children, parent);
}

}  // namespace mirolt::layout
