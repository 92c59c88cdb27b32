#pragma once

#include <QLineEdit>
#include <QString>

namespace mirolt::components {

// A single-line entry showing `v`. Nothing listens to it: edits stay in the widget.
QLineEdit* NewReadonlyEntry(const QString& v);

}  // namespace mirolt::components
