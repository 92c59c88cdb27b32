#pragma once

#include "ui/theme/theme.h"

#include <QWidget>

namespace mirolt::components {

// A themed SVG icon drawn over its whole (square) rect in the theme's "foreground" colour, at
// the device pixel ratio of the surface it paints on. Like a canvas object it lets pointer
// events through to what lies beneath.
class IconObject : public QWidget {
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
