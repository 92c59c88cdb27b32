#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace mirolt::app {

// `wanted` made no larger than `available` in either direction; a direction that already fits
// keeps its value. An empty `available` (no screen known) leaves `wanted` as it is.
QSize FitInto(QSize wanted, QSize available);

// Where a window whose frame (title bar and borders) adds `frame` around its `geometry` goes
// so that, frame and all, it lies inside `area`: no larger than the area leaves once the frame
// is counted, and moved in as far as needed. A window that fits keeps its geometry.
QRect FitFramedInto(QRect geometry, QMargins frame, QRect area);

// Gives a window that is about to be shown its first size: `wanted`, clamped to the available
// area of the screen it opens on, and its minimum size: `smallest` (or the content's own
// minimum, if larger), clamped to that area as well. At a large interface scale on a small
// screen neither the first size nor the smallest one puts part of a page off screen. The frame
// is only known once the window system has put it around the shown window: then the window, in
// whatever size it opened (this one or a remembered one), is fitted again with its frame
// counted (FitFramedInto), once.
void FitWindowToScreen(QWidget& window, QSize wanted, QSize smallest);

}  // namespace mirolt::app
