#include "ui/layout/padded_layout.h"

#include "ui/theme/theme.h"

#include <cmath>

namespace mirolt::layout {
namespace {

int units(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PaddedLayout::PaddedLayout(float top, float bottom, float left, float right, QWidget* parent)
    : ItemLayout(parent), m_top(top), m_bottom(bottom), m_left(left), m_right(right) {}

void PaddedLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inner(rect.x() + units(m_left), rect.y() + units(m_top),
                    std::max(0, rect.width() - units(m_left + m_right)),
                    std::max(0, rect.height() - units(m_top + m_bottom)));
  for (QLayoutItem* item : visibleItems()) item->setGeometry(inner);
}

QSize PaddedLayout::minimumSize() const {
  QSize size(0, 0);
  for (QLayoutItem* item : visibleItems()) size = size.expandedTo(MinSizeOf(item));
  return size + QSize(units(m_left + m_right), units(m_top + m_bottom));
}

QWidget* NewPadded(std::initializer_list<QWidget*> children, QWidget* parent) {
  const float pad = theme::ThemeSize(parent, theme::SizeNamePadding);
  return NewCustomPadded(pad, pad, pad, pad, children, parent);
}

QWidget* NewCustomPadded(float top, float bottom, float left, float right,
                         std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new PaddedLayout(top, bottom, left, right), children, parent);
}

}  // namespace mirolt::layout
