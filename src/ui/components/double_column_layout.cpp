#include "ui/components/double_column_layout.h"

#include <algorithm>
#include <cmath>

namespace mirolt::components {

void doubleColumnLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (m_items.isEmpty()) return;
  const int leftWidth = static_cast<int>(std::lround(kLeftShare * static_cast<float>(rect.width())));
  m_items[0]->setGeometry(QRect(rect.x(), rect.y(), leftWidth, rect.height()));
  for (qsizetype i = 1; i < m_items.size(); ++i) {
    m_items[i]->setGeometry(QRect(rect.x() + leftWidth, rect.y(), rect.width() - leftWidth, rect.height()));
  }
}

QSize doubleColumnLayout::minimumSize() const {
  if (m_items.isEmpty()) return {0, 0};
  const QSize left = layout::MinSizeOf(m_items[0]);
  QSize right(0, 0);
  for (qsizetype i = 1; i < m_items.size(); ++i) right = right.expandedTo(layout::MinSizeOf(m_items[i]));
  return {std::max(3 * left.width(), right.width()), std::max(left.height(), right.height())};
}

}  // namespace mirolt::components
