#pragma once

#include "core/error.h"

#include <cstddef>
#include <string_view>

namespace mirolt::config {

// The longest accepted Workspace.FilePath in bytes on this platform (one definition per
// platform: path_limit_posix.cpp, path_limit_windows.cpp).
extern const std::size_t maxPathLength;

// "file path too long" when `path` exceeds maxPathLength bytes.
Result<void> validatePathLength(std::string_view path);

}  // namespace mirolt::config
