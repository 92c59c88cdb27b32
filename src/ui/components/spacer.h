#pragma once

#include <QWidget>

namespace mirolt::components {

// An invisible object of minimum size (0, spacing) that keeps stacked objects apart.
QWidget* Spacer(float spacing);

}  // namespace mirolt::components
