#pragma once

#include "ui/canvas/canvas_object.h"
#include "ui/theme/theme.h"

namespace mirolt::components {

// A themed SVG icon drawn over its whole (square) rect in the theme's "foreground" colour, at
// the device pixel ratio of the surface it paints on. Like every canvas object it lets pointer
// events through to what lies beneath.
class IconObject : public canvas::CanvasObject {
  Q_OBJECT

 public:
  explicit IconObject(theme::Resource icon, QWidget* parent = nullptr);

  void SetResource(theme::Resource icon);
  const theme::Resource& Resource() const { return m_icon; }

  // Re-reads the theme colour and repaints.
  void Refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  theme::Resource m_icon;
};

}  // namespace mirolt::components
