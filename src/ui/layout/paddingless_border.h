#pragma once

#include "ui/layout/item_layout.h"

#include <vector>

namespace mirolt::layout {

// The border arrangement with no gap between regions: top and bottom at their minimum height
// across the full width, left and right at their minimum width in the middle band, and every
// other visible child stacked in what is left. Any edge may be null.
class BorderLayout : public ItemLayout {
 public:
  // The gap after each present, visible edge region.
  static constexpr int kCustomPadding = 0;

  BorderLayout(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right,
               QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  bool isEdge(const QLayoutItem* item) const;

  QWidget* m_top;
  QWidget* m_bottom;
  QWidget* m_left;
  QWidget* m_right;
};

BorderLayout* NewBorderLayout(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right);

// A container with NewBorderLayout(top, bottom, left, right) and, as children, the centre
// objects in order, then the present edges. A single null centre object is logged and dropped.
QWidget* NewBorder(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right,
                   std::vector<QWidget*> objects, QWidget* parent = nullptr);

}  // namespace mirolt::layout
