#include "config/path_limit.h"

namespace mirolt::config {

// MAX_PATH of the classic Win32 file functions.
const std::size_t maxPathLength = 260;

Result<void> validatePathLength(std::string_view path) {
  if (path.size() > maxPathLength) return Fail("file path too long");
  return Ok();
}

}  // namespace mirolt::config
