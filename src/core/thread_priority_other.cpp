#include "core/thread_priority.h"

namespace mirolt::core {

// Elsewhere a nice value belongs to the whole process, so background threads keep the normal
// priority.
void LowerThisThreadsPriority() {}

}  // namespace mirolt::core
