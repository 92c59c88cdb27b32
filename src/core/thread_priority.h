#pragma once

namespace mirolt::core {

// Lets the calling thread give way to every thread at normal priority, the UI thread above all:
// for long background work (decoding hundreds of covers) that must not hold up the window on a
// machine with few cores. Lasts for the rest of the thread's life.
void LowerThisThreadsPriority();

}  // namespace mirolt::core
