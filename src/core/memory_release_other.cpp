#include "core/memory_release.h"

namespace mirolt::core {

// Other systems' allocators give large blocks back on their own.
void ReturnLargeBlocksWhenFreed() {}

}  // namespace mirolt::core
