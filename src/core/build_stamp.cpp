/*
 * Joins the running executable's file size, its modification time as a raw clock count and the Qt
 * version found at run time, and returns an empty string when either file query fails.
 */
#include "core/build_stamp.h"

#include "core/running_executable.h"

#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace mirolt::core {

std::string BuildStamp() {
  const std::filesystem::path executable = RunningExecutable();
  if (executable.empty()) return {};
  std::error_code failed;
  const auto size = std::filesystem::file_size(executable, failed);
  if (failed) return {};
  const auto modified = std::filesystem::last_write_time(executable, failed);
  if (failed) return {};
  return std::to_string(size) + " " + std::to_string(modified.time_since_epoch().count()) + " Qt " + qVersion();
}

}  // namespace mirolt::core
