#include "app/startup.h"

#include "config/float-text.h"

#include <QtGlobal>

namespace mirolt::app {

config::Configuration loadConfig(const std::string& fileLocation) {
  // Load logs the problems itself, ahead of the values it replaced because of them.
  return std::move(config::Load(fileLocation).Config);
}

std::string ScaleFactorText(float scale) { return config::PlainDecimalText(scale); }

void SetInterfaceScale(float scale) { qputenv("QT_SCALE_FACTOR", ScaleFactorText(scale).c_str()); }

}  // namespace mirolt::app
