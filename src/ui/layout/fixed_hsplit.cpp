/*
 * Places the first two items as a fixed left column and a right one that takes the remaining
 * width. Both passes run the same arithmetic, and the size returned does not depend on the rect.
 */
#include "ui/layout/fixed_hsplit.h"

#include <cmath>

namespace mirolt::layout {

FixedHSplitLayout::FixedHSplitLayout(float leftWidth, bool leftFullHeight, QWidget* parent)
    : ItemLayout(parent), m_leftWidth(leftWidth), m_leftFullHeight(leftFullHeight) {}

void FixedHSplitLayout::SetLeftFullHeight(bool full) {
  if (m_leftFullHeight == full) return;
  m_leftFullHeight = full;
  invalidate();
}

QSize FixedHSplitLayout::arrange(const QRect& rect, Pass pass) const {
  // Counts all items, not just the visible ones, so a hidden left child still keeps its column
  // reserved.
  if (m_items.size() < 2) return {0, 0};
  const int leftWidth = static_cast<int>(std::lround(m_leftWidth));
  const QSize left = MinSizeOf(m_items[0]);
  const QSize right = MinSizeOf(m_items[1]);
  const int leftHeight = m_leftFullHeight ? rect.height() : left.height();
  place(pass, m_items[0], QRect(rect.x(), rect.y(), leftWidth, leftHeight));
  const int rightX = kGap + leftWidth;
  place(pass, m_items[1], QRect(rect.x() + rightX, rect.y(), rect.width() - rightX, rect.height()));
  // The left child's own minimum width is not consulted: a 200 wide column and a right minimum of
  // 300 give 516.
  return {right.width() + rightX, std::max(left.height(), right.height())};
}

QWidget* NewFixedHSplit(float leftWidth, QWidget* left, QWidget* right, QWidget* parent) {
  return NewContainer(new FixedHSplitLayout(leftWidth, false), {left, right}, parent);
}

}  // namespace mirolt::layout
