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

void FixedHSplitLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (m_items.size() < 2) return;
  const int leftWidth = static_cast<int>(std::lround(m_leftWidth));
  QLayoutItem* left = m_items[0];
  QLayoutItem* right = m_items[1];
  const int leftHeight = m_leftFullHeight ? rect.height() : MinSizeOf(left).height();
  left->setGeometry(QRect(rect.x(), rect.y(), leftWidth, leftHeight));
  const int rightX = kGap + leftWidth;
  right->setGeometry(QRect(rect.x() + rightX, rect.y(), rect.width() - rightX, rect.height()));
}

QSize FixedHSplitLayout::minimumSize() const {
  if (m_items.size() < 2) return {0, 0};
  const QSize left = MinSizeOf(m_items[0]);
  const QSize right = MinSizeOf(m_items[1]);
  return {right.width() + kGap + static_cast<int>(std::lround(m_leftWidth)),
          std::max(left.height(), right.height())};
}

QWidget* NewFixedHSplit(float leftWidth, QWidget* left, QWidget* right, QWidget* parent) {
  auto* layout = new FixedHSplitLayout(leftWidth, false);
  auto* container = new QWidget(parent);
  container->setLayout(layout);
  layout->addWidget(left);
  layout->addWidget(right);
  return container;
}

}  // namespace mirolt::layout
