#include "app/window_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mirolt::app {

QSize FitInto(QSize wanted, QSize available) {
  if (available.isEmpty()) return wanted;
  return {std::min(wanted.width(), available.width()), std::min(wanted.height(), available.height())};
}

void FitWindowToScreen(QWidget& window, QSize wanted, QSize smallest) {
  const QSize least = smallest.expandedTo(window.minimumSizeHint());
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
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
