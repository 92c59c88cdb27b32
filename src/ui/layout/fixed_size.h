#pragma once

#include <QWidget>

namespace mirolt::layout {

// Wraps o in a container without a layout, with o pinned at the minimum size it has now:
// later resizes of the container neither move nor resize o. The container's minimum size is
// its largest child minimum, at least 1 × 1.
QWidget* FixedSize(QWidget* o, QWidget* parent = nullptr);

}  // namespace mirolt::layout
