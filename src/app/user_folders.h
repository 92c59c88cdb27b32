#pragma once

#include <filesystem>

namespace mirolt::app {

// The viewer's own folder under a per-user base folder, as the XDG base directory rules give it:
// under `variable`'s value when that is an absolute path, else under `homeRelative` in $HOME.
// Empty when neither is known. ("XDG_STATE_HOME", ".local/state") gives
// ~/.local/state/mirolt-viewer unless XDG_STATE_HOME names a folder.
std::filesystem::path UserFolder(const char* variable, const std::filesystem::path& homeRelative);

}  // namespace mirolt::app
