#include "ui/layout/grid_wrap_layout.h"

#include "ui/theme/theme.h"

#include <cmath>

namespace mirolt::layout {

GridWrapLayout::GridWrapLayout(const QSize& cellSize, QWidget* parent)
    : ItemLayout(parent), m_cell(cellSize) {}

int GridWrapLayout::padding() const {
  return static_cast<int>(std::lround(theme::ThemeSize(parentWidget(), theme::SizeNamePadding)));
}

int GridWrapLayout::ColumnsFor(int width) const {
  const int pad = padding();
  return std::max(1, (width + pad) / (m_cell.width() + pad));
}

int GridWrapLayout::heightForWidth(int width) const {
  const int count = static_cast<int>(visibleItems().size());
  if (count == 0) return 0;
  const int columns = ColumnsFor(width);
  const int rows = (count + columns - 1) / columns;
  return rows * (m_cell.height() + padding()) - padding();
}

void GridWrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QList<QLayoutItem*> items = visibleItems();
  const int pad = padding();
  const int columns = ColumnsFor(rect.width());
  int index = 0;
  for (QLayoutItem* item : items) {
    const int column = index % columns;
    const int row = index / columns;
    item->setGeometry(QRect(rect.x() + column * (m_cell.width() + pad),
                            rect.y() + row * (m_cell.height() + pad), m_cell.width(),
                            m_cell.height()));
    ++index;
  }
  const int rows = std::max(1, (index + columns - 1) / columns);
  if (rows != m_rows) {
    m_rows = rows;
    // The height depends on the placement just made; let the parent measure again.
    invalidate();
  }
}

QSize GridWrapLayout::minimumSize() const {
  if (visibleItems().isEmpty()) return {0, 0};
  return {m_cell.width(), m_rows * (m_cell.height() + padding()) - padding()};
}

QWidget* NewGridWrap(const QSize& cellSize, std::initializer_list<QWidget*> children,
                     QWidget* parent) {
  return NewContainer(new GridWrapLayout(cellSize), children, parent);
}

}  // namespace mirolt::layout
