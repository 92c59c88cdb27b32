#pragma once

#include <QSize>

class QWidget;

namespace mirolt::app {

// `wanted` made no larger than `available` in either direction; a direction that already fits
// keeps its value. An empty `available` (no screen known) leaves `wanted` as it is.
QSize FitInto(QSize wanted, QSize available);

// Gives a window that is about to be shown its first size: `wanted`, clamped to the available
// area of the screen it opens on, and its minimum size: `smallest` (or the content's own
// minimum, if larger), clamped to that area as well. At a large interface scale on a small
// screen neither the first size nor the smallest one puts part of a page off screen.
void FitWindowToScreen(QWidget& window, QSize wanted, QSize smallest);

}  // namespace mirolt::app
