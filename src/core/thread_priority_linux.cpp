#include "core/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace mirolt::core {

// Linux keeps a nice value per thread; raising it needs no privilege. At nice 10 a thread gets
// about a tenth of the time a normal thread gets when both want a core.
void LowerThisThreadsPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); }

}  // namespace mirolt::core
