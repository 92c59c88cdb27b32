#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mirolt::test {

// A key pressed and released on `target`, delivered as the window system would.
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
  QApplication::sendEvent(target, &up);
}

// A mouse button pressed and released in the middle of `target`.
inline void Click(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, {});
  QApplication::sendEvent(target, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, {}, {});
  QApplication::sendEvent(target, &up);
}

}  // namespace mirolt::test
