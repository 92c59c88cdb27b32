#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Every child fills the area inside four paddings; the minimum size is the largest child
// minimum plus the paddings.
class PaddedLayout : public ItemLayout {
 public:
  PaddedLayout(float top, float bottom, float left, float right, QWidget* parent = nullptr);

  void setGeometry(const QRect& rect) override;
  QSize minimumSize() const override;

 private:
  float m_top, m_bottom, m_left, m_right;
};

// The theme's padding on every side.
QWidget* NewPadded(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);
QWidget* NewCustomPadded(float top, float bottom, float left, float right,
                         std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

}  // namespace mirolt::layout
