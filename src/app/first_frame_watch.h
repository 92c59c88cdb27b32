#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

namespace mirolt::app {

// Calls `painted` once, right after the first frame of the application has been painted and
// handed to the window system. Qt paints a frame and flushes it within one event, so a call
// queued from the first paint event runs once that frame is out. Header-only so that the
// benchmark's minimal window measures with exactly the same rule as the viewer.
class FirstFrameWatch final : public QObject {
 public:
  explicit FirstFrameWatch(std::function<void()> painted, QObject* parent = nullptr)
      : QObject(parent), m_painted(std::move(painted)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { m_painted(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_painted;
  bool m_seen = false;
};

}  // namespace mirolt::app
