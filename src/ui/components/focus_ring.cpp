#include "ui/components/focus_ring.h"

#include "ui/canvas/shapes.h"
#include "ui/theme/theme.h"

#include <QEvent>
#include <QPainter>

namespace mirolt::components {
namespace {

FocusRing* ringOf(const QWidget* owner) {
  return owner->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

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

void ShowFocusRing(QWidget* owner, bool shown, float cornerRadius) {
  FocusRing* ring = ringOf(owner);
  if (!ring) {
    if (!shown) return;
    ring = new FocusRing(owner, cornerRadius);
  }
  if (shown) {
    ring->raise();
    ring->show();
  } else {
    ring->hide();
  }
}

bool FocusRingShown(const QWidget* owner) {
  const FocusRing* ring = ringOf(owner);
  return ring && !ring->isHidden();
}

}  // namespace mirolt::components
