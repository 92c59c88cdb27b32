#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Children side by side (Horizontal) or top to bottom (Vertical) at their minimum size along
// the axis and the full size across it, with the theme's padding between visible children.
// Spacer items (QSpacerItem, see AddSpacer) share whatever length is left over.
class BoxLayout : public ItemLayout {
 public:
  explicit BoxLayout(Qt::Orientation orientation, QWidget* parent = nullptr);

  void AddSpacer();

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  Qt::Orientation m_orientation;
};

QWidget* NewVBox(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);
QWidget* NewHBox(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

}  // namespace mirolt::layout
