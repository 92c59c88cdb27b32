#pragma once

#include "ui/layout/item_layout.h"

#include <QMarginsF>

namespace mirolt::layout {

// Every child fills the area inside the paddings (in units, rounded to whole ones); the minimum
// size is the largest child minimum plus the paddings.
class PaddedLayout : public ItemLayout {
 public:
  explicit PaddedLayout(const QMarginsF& padding, QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  QMarginsF m_padding;
};

// The theme's padding on every side.
QWidget* NewPadded(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);
QWidget* NewCustomPadded(const QMarginsF& padding, std::initializer_list<QWidget*> children,
                         QWidget* parent = nullptr);

}  // namespace mirolt::layout
