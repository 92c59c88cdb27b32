#pragma once

namespace mirolt::core {

// Makes every large block (a decoded cover, a blurred pane) go back to the system as soon as it
// is freed. By default the C library raises its "large block" size each time such a block is
// freed, after which blocks of that size are carved from its heaps instead and stay with the
// process when freed, so memory would follow the most covers ever shown rather than those shown
// now. Call once, first thing in main, before other threads start.
void ReturnLargeBlocksWhenFreed();

}  // namespace mirolt::core
