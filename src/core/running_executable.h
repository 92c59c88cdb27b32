#pragma once

#include <filesystem>

namespace mirolt::core {

// The file the running program was started from, links resolved; empty when it cannot be told.
// One implementation per platform.
std::filesystem::path RunningExecutable();

}  // namespace mirolt::core
