/*
 * Builds a parentless line edit with a keyboard focus ring; the caller must own it.
 */
#include "ui/components/readonly_entry.h"

#include "ui/components/focus_ring.h"

namespace mirolt::components {

QLineEdit* NewReadonlyEntry(const QString& v) {
  auto* entry = new QLineEdit(v);
  AddKeyboardFocusRing(entry);
  return entry;
}

}  // namespace mirolt::components
