/*
 * Builds a glass pane and a border line as sibling widgets and keeps the two on the same
 * rectangle.
 */
#include "ui/components/glass_frame.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/glass_pane/glasspane.h"

namespace mirolt::components {

// The glass is created first, as the members are declared, so the border stacks above it. Both
// belong to the owner through Qt parenting, hence no destructor.
GlassFrame::GlassFrame(glass::GlassPaneConfigPtr gpc, float borderWidth, QWidget* owner)
    : m_glass(new glass::GlassPane(gpc, owner)), m_border(new canvas::RectangleObject(Qt::transparent, owner)) {
  m_border->SetCornerRadius(gpc->CornerRadius);
  m_border->SetStrokeWidth(borderWidth);
}

void GlassFrame::SetBorderColor(const QColor& color) { m_border->SetStrokeColor(color); }

void GlassFrame::Place(const QRect& rect) {
  if (m_glass->geometry() != rect) m_glass->setGeometry(rect);
  if (m_border->geometry() != rect) m_border->setGeometry(rect);
}

void GlassFrame::Refresh() {
  m_glass->Refresh();
  m_border->Refresh();
}

}  // namespace mirolt::components
