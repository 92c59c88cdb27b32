#pragma once

#include "core/error.h"

#include <string>

namespace mirolt::importer {

// What a load that fails in a way nothing foresaw (an exception on its task) reports.
inline constexpr char kUnexpectedFailure[] = "an unexpected error occurred";

// Why the export file at `path` cannot be shown, in words that name it (without its folder):
// "notes.mrlt is not a collection export", "big.mrlt was cut short at 3.0 MB of 100.0 MB".
// `error` is what Decode failed with; the file is looked at again where that tells more
// (whether it is there at all, a folder, how much of it is missing), so call this on the task
// that read it, not on the UI thread.
std::string BadFileText(const std::string& path, const Error& error);

}  // namespace mirolt::importer
