/*
 * Insets the first child by kMargin on each side and adds the same margins to its minimum size.
 */
#include "ui/layout/max_padded.h"

namespace mirolt::layout {

QSize MaxPaddedLayout::arrange(const QRect& rect, Pass pass) const {
  const QMargins margins(kMargin, kMargin, kMargin, kMargin);
  // The margins count even without children: 16 + 16 gives a minimum of 32 × 32.
  if (m_items.isEmpty()) return QSize(0, 0).grownBy(margins);
  place(pass, m_items.first(), rect.marginsRemoved(margins));
  return MinSizeOf(m_items.first()).grownBy(margins);
}

QWidget* NewMaxPadded(QWidget* content, QWidget* parent) {
  return NewContainer(new MaxPaddedLayout, {content}, parent);
}

}  // namespace mirolt::layout
