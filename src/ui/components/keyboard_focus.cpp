#include "ui/components/keyboard_focus.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>

namespace mirolt::components {
namespace {

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

// Watches the whole application's input for the last kind of input (keys or pointer) and tells
// the trackers of the widgets whose focus changed or that hold focus when the kind switches.
// One application filter serves every tracker, so a widget pays nothing until it has focus.
class InputWatch : public QObject {
 public:
  static InputWatch& Instance() {
    static InputWatch* watch = new InputWatch;
    return *watch;
  }

  bool KeyboardLast() const { return m_keyboardLast; }

  void Register(QWidget* target, KeyboardFocus* tracker) { m_trackers.insert(target, tracker); }
  void Unregister(QWidget* target) { m_trackers.remove(target); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (!isModifierKey(static_cast<QKeyEvent*>(event)->key())) setKeyboardLast(true);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin:
      case QEvent::TabletPress:
        setKeyboardLast(false);
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (watched->isWidgetType()) update(static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Lives as long as the process, so trackers of widgets destroyed late still find it.
  InputWatch() { qApp->installEventFilter(this); }

  void setKeyboardLast(bool keyboard) {
    if (m_keyboardLast == keyboard) return;
    m_keyboardLast = keyboard;
    update(QApplication::focusWidget());
  }

  void update(QWidget* widget) {
    if (KeyboardFocus* tracker = m_trackers.value(widget)) tracker->Update();
  }

  bool m_keyboardLast = false;
  QHash<QWidget*, KeyboardFocus*> m_trackers;
};

}  // namespace

bool IsActivationKey(const QKeyEvent& event) {
  constexpr Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (event.modifiers() & chords) return false;
  const int key = event.key();
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

int PlainKey(const QKeyEvent& event) {
  return event.modifiers() & ~Qt::KeypadModifier ? 0 : event.key();
}

KeyboardFocus::KeyboardFocus(QWidget* target, ChangedFunc changed)
    : m_target(target), m_changed(std::move(changed)) {
  InputWatch::Instance().Register(m_target, this);
}

KeyboardFocus::~KeyboardFocus() { InputWatch::Instance().Unregister(m_target); }

void KeyboardFocus::Update() {
  const bool visible = m_target->hasFocus() && InputWatch::Instance().KeyboardLast();
  if (visible == m_visible) return;
  m_visible = visible;
  if (m_changed) m_changed(visible);
}

}  // namespace mirolt::components
