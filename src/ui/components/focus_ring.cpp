#include "ui/components/focus_ring.h"

#include "ui/canvas/shapes.h"
#include "ui/components/keyboard_focus.h"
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

QColor FocusRing::HaloColor(const QWidget* widget) {
  const QColor ring = RingColor(widget);
  // The line reads best in whichever of black and white lies further from the ring's lightness.
  return ring.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

void FocusRing::Paint(QPainter& painter, const QRectF& rect, float cornerRadius, const QWidget* context) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  // The lines run inside the edge, so the owner's bounds never cut them off.
  painter.strokePath(canvas::RoundedInsetPath(rect, cornerRadius, kFocusRingWidth / 2.0),
                     QPen(RingColor(context), kFocusRingWidth));
  painter.strokePath(canvas::RoundedInsetPath(rect, cornerRadius, kFocusRingWidth + kFocusRingHaloWidth / 2.0),
                     QPen(HaloColor(context), kFocusRingHaloWidth));
  painter.restore();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, rect(), m_radius, this);
}

namespace {

// The ring of a stock control and what decides when it shows; a child of the control.
class StockControlRing : public QObject {
 public:
  StockControlRing(QWidget* control, float cornerRadius)
      : QObject(control), m_ring(control, cornerRadius), m_focus(control, [this](bool shown) { m_ring.SetShown(shown); }) {}

 private:
  LazyFocusRing m_ring;
  KeyboardFocus m_focus;
};

}  // namespace

void AddKeyboardFocusRing(QWidget* control, float cornerRadius) { new StockControlRing(control, cornerRadius); }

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
