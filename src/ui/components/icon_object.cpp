#include "ui/components/icon_object.h"

#include "ui/theme/icons.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace mirolt::components {

IconObject::IconObject(theme::Resource icon, QWidget* parent)
    : CanvasObject(parent), m_icon(std::move(icon)) {}

void IconObject::SetResource(theme::Resource icon) {
  if (m_icon == icon) return;
  m_icon = std::move(icon);
  update();
}

void IconObject::paintEvent(QPaintEvent*) {
  const int side = std::min(width(), height());
  if (!m_icon || side <= 0) return;
  QPainter painter(this);
  // The ratio of the surface really painted on, so a grab at another scale stays sharp.
  const qreal dpr = painter.paintEngine()->paintDevice()->devicePixelRatioF();
  const QPixmap pixmap =
      theme::RenderIcon(m_icon, side, theme::ThemeColor(this, theme::ColorNameForeground), dpr);
  painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), pixmap);
}

}  // namespace mirolt::components
