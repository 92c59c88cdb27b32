/*
 * Puts the calling thread one step below normal priority on Windows.
 */
#include "core/thread_priority.h"

#include <windows.h>

namespace mirolt::core {

void LowerThisThreadsPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

}  // namespace mirolt::core
