#include "core/memory_release.h"

namespace mirolt::core {

// Other systems' allocators give large blocks back on their own.
void ReturnLargeBlocksWhenFreed() {}

HeapFigures ReadHeapFigures() { return {}; }

}  // namespace mirolt::core
