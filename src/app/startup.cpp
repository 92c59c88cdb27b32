/*
 * Settles what the program needs ahead of its window: the configuration, a collection file named
 * on the command line, and the interface scale, which reaches Qt through the environment.
 */
#include "app/startup.h"

#include "config/float_text.h"
#include "core/log.h"

#include <QtGlobal>

#include <filesystem>

namespace mirolt::app {

config::Configuration loadConfig(const std::string& fileLocation) {
  // Load logs the problems itself, ahead of the values it replaced because of them.
  return std::move(config::Load(fileLocation).Config);
}

void UseCommandLineFile(config::Configuration& cfg, const std::string& file) {
  std::error_code failed;
  std::filesystem::path absolute = std::filesystem::absolute(file, failed);
  // Without a working folder to resolve against, the path stays as typed. Otherwise "." and ".."
  // are folded by text alone: /a/b/../c becomes /a/c.
  cfg.ViewFileOnly(failed ? file : absolute.lexically_normal().string());
  core::Logf("Opening the collection file given on the command line: {}\n", core::Escape(cfg.ShownFilePath()));
}

std::string ScaleFactorText(float scale) { return config::PlainDecimalText(scale); }

void SetInterfaceScale(float scale) { qputenv("QT_SCALE_FACTOR", ScaleFactorText(scale).c_str()); }

}  // namespace mirolt::app
