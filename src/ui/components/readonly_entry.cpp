#include "ui/components/readonly_entry.h"

namespace mirolt::components {

QLineEdit* NewReadonlyEntry(const QString& v) { return new QLineEdit(v); }

}  // namespace mirolt::components
