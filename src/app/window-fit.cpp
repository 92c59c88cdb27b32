#include "app/window-fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mirolt::app {

QSize FitInto(QSize wanted, QSize available) {
  if (available.isEmpty()) return wanted;
  return {std::min(wanted.width(), available.width()), std::min(wanted.height(), available.height())};
}

void FitWindowToScreen(QWidget& window, QSize wanted) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(wanted);
    return;
  }
  // In device-independent units, so the interface scale is already taken into account: at
  // scale 2 a 1400 × 900 screen offers 700 × 450.
  const QRect area = screen->availableGeometry();
  window.setMinimumSize(FitInto(window.minimumSizeHint().expandedTo(window.minimumSize()), area.size()));
  window.resize(FitInto(wanted, area.size()));
}

}  // namespace mirolt::app
