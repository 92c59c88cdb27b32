#include "app/font_setup.h"

namespace mirolt::app {

void StartFontSetup() {}

}  // namespace mirolt::app
