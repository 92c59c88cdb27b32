#pragma once

#include <string>

#include "core/error.h"
#include "model/api/album.h"

namespace mirolt::importer {

// Reads an export file from disk and decodes it. Only a regular file is read (a folder, pipe or
// device is refused by name), through a buffer of its own, so a file shortened or rewritten
// meanwhile ends in an error, never a fault. Failures are logged here ("Error reading file: ..."
// or "Error decoding file: ...") and returned; callers only pick the page state.
Result<api::AlbumList> Decode(const std::string& fileName);

}  // namespace mirolt::importer
