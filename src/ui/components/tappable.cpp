#include "ui/components/tappable.h"

#include "ui/components/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace mirolt::components {

Tappable::Tappable(float ringRadius, QWidget* parent)
    : QWidget(parent),
      m_focusRing(this, ringRadius),
      m_keyboardFocus(this, [this](bool visible) { SetFocusRingShown(visible); }) {
  // Tab reaches the control; a click does not move focus to it, so taps leave focus where it was.
  setFocusPolicy(Qt::TabFocus);
  EnsureComponentAccessibility();
}

void Tappable::Tapped() {
  if (!isEnabled()) return;
  const std::function<void()> action = tapAction();
  if (action) action();
}

void Tappable::SetFocusRingShown(bool shown) { m_focusRing.SetShown(shown); }

void Tappable::keepFocusRingOnTop() {
  if (FocusRingShown()) SetFocusRingShown(true);
}

void Tappable::enterEvent(QEnterEvent*) {
  if (!isEnabled()) return;
  m_hovered = true;
  hoverChanged();
}

void Tappable::leaveEvent(QEvent*) {
  stopWaitingForMove();
  m_hovered = false;
  hoverChanged();
}

void Tappable::ForgetPointerUntilMoved() {
  if (!m_hovered) return;
  m_hovered = false;
  // Moves without a button held reach the control only while it tracks the pointer.
  m_waitingForMove = true;
  setMouseTracking(true);
  hoverChanged();
}

void Tappable::stopWaitingForMove() {
  if (!m_waitingForMove) return;
  m_waitingForMove = false;
  setMouseTracking(false);
}

void Tappable::mouseMoveEvent(QMouseEvent* event) {
  if (m_waitingForMove) {
    stopWaitingForMove();
    if (isEnabled() && rect().contains(event->position().toPoint())) {
      m_hovered = true;
      hoverChanged();
    }
  }
  QWidget::mouseMoveEvent(event);
}

void Tappable::mousePressEvent(QMouseEvent*) {
  if (!isEnabled()) return;
  m_pressed = true;
  pressChanged();
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = m_pressed;
  m_pressed = false;
  if (wasPressed) pressChanged();
  // The tap runs last: it may delete this control.
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Tapped();
  }
}

void Tappable::keyPressEvent(QKeyEvent* event) {
  if (!IsActivationKey(*event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A held key taps once.
  if (!event->isAutoRepeat()) Tapped();
}

void Tappable::changeEvent(QEvent* event) {
  // A disabled widget receives no release or leave: a press or hover it had ends here.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) m_hovered = m_pressed = false;
  QWidget::changeEvent(event);
}

}  // namespace mirolt::components
