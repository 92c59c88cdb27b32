#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace mirolt::core {

// This process's ID, as other processes see it.
int64_t ThisProcessId();

// Whether a process with this ID runs now (one of another user counts as running).
bool ProcessRuns(int64_t id);

// Creates `path` for writing, readable and writable by its owner only, failing when something
// is there already. Null on failure, with errno saying why.
std::FILE* CreateOwnerOnlyFile(const std::filesystem::path& path);

}  // namespace mirolt::core
