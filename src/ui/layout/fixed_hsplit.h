#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::layout {

// Child 0 is a left column exactly LeftWidth wide (as tall as the area with LeftFullHeight,
// else as tall as its minimum height); child 1 takes the rest of the width after a 16-unit
// gap. With fewer than two children nothing is placed.
class FixedHSplitLayout : public ItemLayout {
 public:
  static constexpr int kGap = 16;

  FixedHSplitLayout(float leftWidth, bool leftFullHeight, QWidget* parent = nullptr);

  float LeftWidth() const { return m_leftWidth; }
  bool LeftFullHeight() const { return m_leftFullHeight; }
  void SetLeftFullHeight(bool full);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  float m_leftWidth;
  bool m_leftFullHeight;
};

QWidget* NewFixedHSplit(float leftWidth, QWidget* left, QWidget* right, QWidget* parent = nullptr);

}  // namespace mirolt::layout
