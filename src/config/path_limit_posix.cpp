#include "config/path_limit.h"

#include <climits>

namespace mirolt::config {

// PATH_MAX of Linux and the BSDs.
const std::size_t maxPathLength = 4096;

Result<void> validatePathLength(std::string_view path) {
  if (path.size() > maxPathLength) return Fail("file path too long");
  return Ok();
}

}  // namespace mirolt::config
