#pragma once

#include "core/error.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace mirolt::core {

enum class FileAccess {
  KeepExisting,  // an existing file keeps its permissions; a new one is owner-only
  OwnerOnly,     // readable and writable by the owner only, whatever the file had
  Exported,      // a file the user exports for others to read: an existing file keeps its
                 // permissions, a new one gets those of any new file (0644 under the usual umask)
};

// Replaces the file at `path` with `bytes` in one step: the bytes go to a temporary file in
// the same folder, which is flushed to disk and renamed over the target, so readers and a
// crash see either the old or the new content, never a partial one. Something at `path` that
// is not a regular file (a folder, a pipe, a device) is never replaced.
Result<void> ReplaceFile(const std::string& path, std::string_view bytes, FileAccess access);
// The same, with the new content given as pieces written one after the other, so that content
// assembled from parts (a header and a large buffer) is not copied into one piece first.
Result<void> ReplaceFile(const std::string& path, std::initializer_list<std::string_view> pieces, FileAccess access);

}  // namespace mirolt::core
