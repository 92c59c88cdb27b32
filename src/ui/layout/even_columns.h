#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Children side by side in columns of equal width, `kGap` units apart and as tall as the row,
// while every column is at least as wide as its child's minimum and as `minColumnWidth`; in less
// width they stack one
// under another at full width and their minimum heights, `kGap` units apart. The minimum width is
// the widest child's, so a narrow window stacks the columns instead of scrolling sideways.
class EvenColumnsLayout : public WrappingLayout {
 public:
  static constexpr int kGap = 16;

  explicit EvenColumnsLayout(int minColumnWidth = 0, QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  int m_minColumnWidth;
};

QWidget* NewEvenColumns(std::initializer_list<QWidget*> children, int minColumnWidth = 0, QWidget* parent = nullptr);

}  // namespace mirolt::layout
