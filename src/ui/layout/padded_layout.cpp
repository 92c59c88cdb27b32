/*
 * Gives all visible children the same inner rectangle, so they overlap, and measures them by the
 * largest; the two makers differ only in where the paddings come from.
 */
#include "ui/layout/padded_layout.h"

#include "ui/theme/theme.h"

#include <cmath>

namespace mirolt::layout {
namespace {

int units(qreal value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PaddedLayout::PaddedLayout(const QMarginsF& padding, QWidget* parent)
    : ItemLayout(parent), m_padding(padding) {}

QSize PaddedLayout::arrange(const QRect& rect, Pass pass) const {
  // Each pair of opposite paddings is rounded as one length, so the inner area is as wide as
  // the measured minimum allows.
  const int left = units(m_padding.left());
  const int top = units(m_padding.top());
  // With 2.5 on the left and on the right, `left` rounds to 3 but the pair to 5, so the right side
  // gets 2; rounding each side alone would take 6.
  const QSize paddings(units(m_padding.left() + m_padding.right()),
                       units(m_padding.top() + m_padding.bottom()));
  // An area smaller than its paddings yields an empty rectangle, never a negative size.
  const QRect inner(rect.x() + left, rect.y() + top, std::max(0, rect.width() - paddings.width()),
                    std::max(0, rect.height() - paddings.height()));
  const QList<QLayoutItem*> items = visibleItems();
  for (QLayoutItem* item : items) place(pass, item, inner);
  return LargestMinOf(items) + paddings;
}

QWidget* NewPadded(std::initializer_list<QWidget*> children, QWidget* parent) {
  // Read once from the parent, as the container does not exist yet; the layout then keeps this
  // value.
  const float pad = theme::ThemeSize(parent, theme::SizeNamePadding);
  return NewCustomPadded(QMarginsF(pad, pad, pad, pad), children, parent);
}

QWidget* NewCustomPadded(const QMarginsF& padding, std::initializer_list<QWidget*> children,
                         QWidget* parent) {
  return NewContainer(new PaddedLayout(padding), children, parent);
}

}  // namespace mirolt::layout
