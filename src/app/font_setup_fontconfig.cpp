#include "app/font_setup.h"

#include "core/dispatch.h"

#include <fontconfig/fontconfig.h>

namespace mirolt::app {

void StartFontSetup() {
  // Parsing the configuration and loading the font caches takes about as long as building the
  // whole window. Qt's own call finds it loaded; fontconfig makes the two calls safe together.
  core::RunBlocking([] { FcInit(); });
}

}  // namespace mirolt::app
