#pragma once

#include <cstddef>

namespace mirolt::core {

// Makes every large block (a decoded cover, a blurred pane) go back to the system as soon as it
// is freed. By default the C library raises its "large block" size each time such a block is
// freed, after which blocks of that size are carved from its heaps instead and stay with the
// process when freed, so memory would follow the most covers ever shown rather than those shown
// now. Call once, first thing in main, before other threads start.
void ReturnLargeBlocksWhenFreed();

// What the C library's heap holds, in bytes: blocks in use, freed blocks it keeps, and blocks
// mapped on their own. All zero where the library does not tell.
struct HeapFigures {
  size_t inUse = 0;
  size_t kept = 0;
  size_t mapped = 0;
};
HeapFigures ReadHeapFigures();

}  // namespace mirolt::core
