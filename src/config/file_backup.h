#pragma once

#include "core/error.h"

#include <string>

namespace mirolt::config {

// Copies the regular file at `path` to "<path>.bak", or to "<path>.<date-time>.bak" when that
// name is taken (with "-2", "-3", … after it should that be taken too); an existing file is
// never overwritten. The copy is readable by its owner only. Returns the copy's path, or an
// empty text when there is no file at `path` to copy.
Result<std::string> KeepCopyOf(const std::string& path);

// Whether `path` names a regular file (following links).
bool IsRegularFile(const std::string& path);

// Whether anyone but the owner may read or write the file at `path`; false when it is absent.
bool OthersMayAccess(const std::string& path);

}  // namespace mirolt::config
