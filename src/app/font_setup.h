#pragma once

namespace mirolt::app {

// Starts reading the system's font configuration on a worker thread, so that it is ready by the
// time the window's first text asks for a font instead of being read then on the window's
// thread. Call it as early as possible; where the toolkit does not use fontconfig it does nothing.
void StartFontSetup();

}  // namespace mirolt::app
