#include "ui/components/focus_ring.h"

#include "ui/canvas/shapes.h"
#include "ui/theme/theme.h"

#include <QEvent>
#include <QPainter>

namespace mirolt::components {
FocusRing::FocusRing(QWidget* owner, float cornerRadius) : QWidget(owner), m_radius(cornerRadius) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(owner->rect());
  owner->installEventFilter(this);
}

QColor FocusRing::RingColor(const QWidget* widget) {
  QColor color = theme::ThemeColor(widget, theme::ColorNameFocus);
  color.setAlpha(255);
  return color;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The line runs inside the edge, so the owner's bounds never cut it off.
  painter.strokePath(canvas::RoundedInsetPath(rect(), m_radius, kFocusRingWidth / 2.0),
                     QPen(RingColor(this), kFocusRingWidth));
}

void LazyFocusRing::SetShown(bool shown) {
  if (!m_ring) {
    if (!shown) return;
    m_ring = new FocusRing(m_owner, m_radius);
  }
  if (shown) {
    m_ring->raise();
    m_ring->show();
  } else {
    m_ring->hide();
  }
}

}  // namespace mirolt::components
