#pragma once

#include "ui/components/focus_ring.h"
#include "ui/components/keyboard_focus.h"

#include <QAccessible>
#include <QWidget>

#include <functional>
#include <optional>

namespace mirolt::components {

// What every control that acts on a tap shares, whatever it looks like. A tap is a press and a
// primary-button release over the control, or Enter, Return or Space while it holds focus (once,
// however long the key is held); a disabled control takes no tap at all. The pointer's presence
// and a held press are kept for the look, which subclasses follow in hoverChanged() and
// pressChanged(). A ring along the control's edge marks focus that came from the keyboard.
// Tab reaches the control unless the subclass sets another focus policy.
class Tappable : public QWidget {
  Q_OBJECT

 public:
  // What a tap does, by mouse or by key: runs the subclass's tap action while enabled.
  void Tapped();

  bool IsHovered() const { return m_hovered; }
  bool IsPressed() const { return m_pressed; }

  // Takes the hover look away from under a pointer that rests on the control, until the pointer
  // moves over it again: when something else became the chosen one without the pointer (a key,
  // a search), the control under a still pointer must not look chosen too.
  void ForgetPointerUntilMoved();

  // Shows the focus ring for a control whose focus another widget holds (a list that keeps the
  // focus itself marks its current row this way); a control holding focus shows it on its own.
  void SetFocusRingShown(bool shown);
  bool FocusRingShown() const { return m_focusRing.Shown(); }

  // How assistive technology sees the control: its role, its name when no accessible name is
  // set on it, whether it is a toggle (and on) and whether it is the selected one of its kind.
  virtual QAccessible::Role AccessibleRole() const { return QAccessible::Button; }
  virtual QString AccessibleText() const { return {}; }
  virtual std::optional<bool> AccessibleChecked() const { return std::nullopt; }
  virtual bool AccessibleSelected() const { return false; }

 protected:
  // `ringRadius`: the corner radius of the focus ring, the control's own.
  Tappable(float ringRadius, QWidget* parent);

  // What a tap runs. It is taken before it runs, because a tap may rebuild the page and delete
  // this control together with the callbacks it holds. An empty function does nothing.
  virtual std::function<void()> tapAction() const = 0;
  // Called when the pointer enters (while enabled) or leaves the control.
  virtual void hoverChanged() {}
  // Called when a press starts or ends.
  virtual void pressChanged() {}

  // Forgets the pointer's presence without telling the subclass, for a control that starts over
  // showing something else.
  void forgetHover() { m_hovered = false; }
  // Raises a shown focus ring back above children stacked after it.
  void keepFocusRingOnTop();

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void stopWaitingForMove();

  LazyFocusRing m_focusRing;
  bool m_hovered = false;
  bool m_pressed = false;
  bool m_waitingForMove = false;  // the pointer's presence was forgotten until it moves
  KeyboardFocus m_keyboardFocus;
};

}  // namespace mirolt::components
