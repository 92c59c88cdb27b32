#include "ui/layout/grid_wrap_layout.h"

namespace mirolt::layout {

GridWrapLayout::GridWrapLayout(const QSize& cellSize, QWidget* parent)
    : WrappingLayout(parent), m_cell(cellSize) {}

int GridWrapLayout::ColumnsFor(int width) const {
  const int pad = padding();
  return std::max(1, (width + pad) / (m_cell.width() + pad));
}

QSize GridWrapLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const int pad = padding();
  const int columns = ColumnsFor(rect.width());
  for (qsizetype index = 0; index < items.size(); ++index) {
    const int column = static_cast<int>(index % columns);
    const int row = static_cast<int>(index / columns);
    place(pass, items[index],
          QRect(rect.x() + column * (m_cell.width() + pad), rect.y() + row * (m_cell.height() + pad),
                m_cell.width(), m_cell.height()));
  }
  const int rows = static_cast<int>((items.size() + columns - 1) / columns);
  return {m_cell.width(), rows * (m_cell.height() + pad) - pad};
}

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent) {
  return NewContainer(new GridWrapLayout(cellSize), children, parent);
}

}  // namespace mirolt::layout
