#include "app/startup.h"

#include "config/float-text.h"
#include "core/log.h"

#include <QtGlobal>

namespace mirolt::app {

config::Configuration loadConfig(const std::string& fileLocation) {
  config::LoadResult loaded = config::Load(fileLocation);
  if (loaded.Err) {
    if (loaded.FileMissing) {
      core::Logf("No configuration file found: {}\n", core::Escape(loaded.Err->text));
    } else {
      core::Logf("Error loading configuration: {}\n", core::Escape(loaded.Err->text));
    }
  }
  return std::move(loaded.Config);
}

std::string ScaleFactorText(float scale) { return config::PlainDecimalText(scale); }

void SetInterfaceScale(float scale) { qputenv("QT_SCALE_FACTOR", ScaleFactorText(scale).c_str()); }

}  // namespace mirolt::app
