#include "ui/layout/max_padded.h"

namespace mirolt::layout {

void MaxPaddedLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (m_items.isEmpty()) return;
  m_items.first()->setGeometry(QRect(rect.x() + kMargin, rect.y() + kMargin,
                                     rect.width() - 2 * kMargin, rect.height() - 2 * kMargin));
}

QSize MaxPaddedLayout::minimumSize() const {
  const QSize margins(2 * kMargin, 2 * kMargin);
  if (m_items.isEmpty()) return margins;
  return MinSizeOf(m_items.first()) + margins;
}

QWidget* NewMaxPadded(QWidget* content, QWidget* parent) {
  return NewContainer(new MaxPaddedLayout, {content}, parent);
}

}  // namespace mirolt::layout
