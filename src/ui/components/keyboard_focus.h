#pragma once

#include <QWidget>

#include <functional>

class QKeyEvent;

namespace mirolt::components {

// Enter, Return (main or keypad) and Space without Control, Alt or Meta: the keys that press the
// focused control as a tap would.
bool IsActivationKey(const QKeyEvent& event);

// The key of a press made without any modifier but the keypad's (so arrows on the number pad
// count), or 0: what moves within a list or grid, leaving chords to shortcuts.
int PlainKey(const QKeyEvent& event);

// Follows whether the keyboard focus of `target` should be shown: while the target holds focus
// and the last input was a key press rather than a mouse button. Focus moved by Tab therefore
// shows, a click leaves nothing behind, and a key pressed after a click shows it again.
// `changed` runs on every change of that answer. Keep it as a member of the target (or of an
// object that dies with it).
class KeyboardFocus {
 public:
  using ChangedFunc = std::function<void(bool visible)>;

  KeyboardFocus(QWidget* target, ChangedFunc changed);
  ~KeyboardFocus();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  bool Visible() const { return m_visible; }

  // Re-reads the target's focus and the last input; runs `changed` when the answer moved.
  void Update();

 private:
  QWidget* m_target;
  ChangedFunc m_changed;
  bool m_visible = false;
};

}  // namespace mirolt::components
