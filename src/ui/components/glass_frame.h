#pragma once

#include "ui/glass_pane/config.h"

#include <QColor>

class QRect;
class QWidget;

namespace mirolt::canvas {
class RectangleObject;
}

namespace mirolt::glass {
class GlassPane;
}

namespace mirolt::components {

// The glass and the rounded border that frame a floating panel (a card, a notice banner): a
// glass pane and, over it, a border line in the glass's corner radius. Both are children of the
// owner, made before its other parts so that they lie beneath them; the owner places them over
// its whole rect. Keep it as a member of the owner.
class GlassFrame {
 public:
  GlassFrame(glass::GlassPaneConfigPtr gpc, float borderWidth, QWidget* owner);

  glass::GlassPane* Glass() const { return m_glass; }
  canvas::RectangleObject* Border() const { return m_border; }

  void SetBorderColor(const QColor& color);
  // Puts both parts over `rect`.
  void Place(const QRect& rect);
  // Regenerates the glass and repaints the border.
  void Refresh();

 private:
  glass::GlassPane* m_glass;
  canvas::RectangleObject* m_border;
};

}  // namespace mirolt::components
