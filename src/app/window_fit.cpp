#include "app/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mirolt::app {
namespace {

// The screen a window is on, or the primary one before it has been placed.
const QScreen* screenOf(const QWidget& window) {
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// Fits its window once more when the window system has framed it: a frame is added after the
// window is shown, and until then the window's size counts none.
class FrameFit : public QObject {
 public:
  explicit FrameFit(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_window) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
    const QRect inner = m_window.geometry();
    const QRect outer = m_window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (!m_window.isVisible() || frame.isNull() || m_window.isMaximized() || m_window.isFullScreen()) return false;
    // Once is enough: from here on where the window goes is the user's choice.
    m_window.removeEventFilter(this);
    deleteLater();
    if (const QScreen* screen = screenOf(m_window)) {
      const QRect fitted = FitFramedInto(inner, frame, screen->availableGeometry());
      if (fitted != inner) {
        m_window.setMinimumSize(m_window.minimumSize().boundedTo(fitted.size()));
        m_window.setGeometry(fitted);
      }
    }
    return false;
  }

 private:
  QWidget& m_window;
};

}  // namespace

QSize FitInto(QSize wanted, QSize available) {
  if (available.isEmpty()) return wanted;
  return {std::min(wanted.width(), available.width()), std::min(wanted.height(), available.height())};
}

QRect FitFramedInto(QRect geometry, QMargins frame, QRect area) {
  if (area.isEmpty()) return geometry;
  const QSize room = area.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
  const QSize size = FitInto(geometry.size(), room);
  // The frame's outer edges kept within the area: left and top first, so the title bar stays
  // in reach when nothing else fits.
  auto within = [](int at, int length, int before, int after, int low, int high) {
    return std::max(low + before, std::min(at, high - after - length));
  };
  const int x = within(geometry.x(), size.width(), frame.left(), frame.right(), area.left(), area.right() + 1);
  const int y = within(geometry.y(), size.height(), frame.top(), frame.bottom(), area.top(), area.bottom() + 1);
  return {QPoint(x, y), size};
}

void FitWindowToScreen(QWidget& window, QSize wanted, QSize smallest) {
  const QSize least = smallest.expandedTo(window.minimumSizeHint());
  new FrameFit(window);
  const QScreen* screen = screenOf(window);
  if (!screen) {
    window.setMinimumSize(least);
    window.resize(wanted);
    return;
  }
  // In device-independent units, so the interface scale is already taken into account: at
  // scale 2 a 1400 × 900 screen offers 700 × 450.
  const QRect area = screen->availableGeometry();
  window.setMinimumSize(FitInto(least, area.size()));
  window.resize(FitInto(wanted, area.size()));
}

}  // namespace mirolt::app
