#include "core/running_executable.h"

#include <system_error>

namespace mirolt::core {

// The kernel's own link, which needs no application object and survives a change of folder.
std::filesystem::path RunningExecutable() {
  std::error_code failed;
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", failed);
  return failed ? std::filesystem::path() : executable;
}

}  // namespace mirolt::core
