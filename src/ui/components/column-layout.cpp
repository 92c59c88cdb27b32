/*
 * Lays out a row of items side by side at full height: the first as wide as the text "12" needs,
 * the second at 40 % of the row, each later one at a sixth of it. These widths come from the row
 * and that text, not from the items' own sizes, so rows of equal width line up.
 */
#include "ui/components/column-layout.h"

#include "ui/components/text-label.h"

#include <algorithm>
#include <cmath>

namespace mirolt::components {

void columnLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (m_items.isEmpty()) return;
  // Measured on every layout so that a theme change is picked up.
  const float positionWidth = static_cast<float>(TextLabel::PlainMinSize(QStringLiteral("12"), parentWidget()).width());
  const float width = static_cast<float>(rect.width());
  const float nameWidth = 0.5f * width - 0.1f * width;
  const float valueWidth = (width - 0.5f * width) / 3;

  float x = 0;
  for (qsizetype i = 0; i < m_items.size(); ++i) {
    // For a row 600 wide and a first column of 20, the column edges fall at 0, 20, 260, 360, 460
    // and 560.
    const float w = i == 0 ? positionWidth : i == 1 ? nameWidth : valueWidth;
    // Edges are rounded, not widths, so the columns tile without gaps.
    const int left = static_cast<int>(std::lround(x));
    const int right = static_cast<int>(std::lround(x + w));
    m_items[i]->setGeometry(QRect(rect.x() + left, rect.y(), right - left, rect.height()));
    x += w;
  }
}

QSize columnLayout::minimumSize() const {
  QSize position(0, 0), name(0, 0), rest(0, 0);
  for (qsizetype i = 0; i < m_items.size(); ++i) {
    QSize& slot = i == 0 ? position : i == 1 ? name : rest;
    slot = slot.expandedTo(layout::MinSizeOf(m_items[i]));
  }
  return {std::max({10 * position.width(), 2 * name.width(), 6 * rest.width()}),
          std::max({position.height(), name.height(), rest.height()})};
}

}  // namespace mirolt::components
