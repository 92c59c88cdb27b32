#pragma once

#include "core/error.h"

#include <string>
#include <string_view>

namespace mirolt::config {

// Replaces the file at `path` with `bytes` in one step: the bytes go to a temporary file in
// the same folder, which is flushed to disk and renamed over the target, so readers and a
// crash see either the old or the new content, never a partial one. An existing file keeps
// its permissions; a new one is readable and writable by its owner only.
Result<void> ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace mirolt::config
