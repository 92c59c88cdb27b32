#pragma once

#include "ui/layout/item_layout.h"

#include <optional>

namespace mirolt::layout {

// Children at their size hints from left to right, wrapping onto a new line when the next one
// would pass the right edge, with `gap` units (the theme's padding when none is given) between
// neighbours and between lines. A narrow window gets more lines instead of clipped children; the
// minimum width is the widest child.
class FlowLayout : public WrappingLayout {
 public:
  explicit FlowLayout(std::optional<int> gap = std::nullopt, QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  std::optional<int> m_gap;
};

// A container whose `children` flow in lines, the theme's padding apart.
QWidget* NewFlow(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

}  // namespace mirolt::layout
