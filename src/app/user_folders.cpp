/*
 * Builds a per-user folder path from the environment; nothing is created on disk, so callers that
 * write there make the folder first.
 */
#include "app/user_folders.h"

#include <cstdlib>

namespace mirolt::app {
namespace {

constexpr const char* kAppFolder = "mirolt-viewer";

}  // namespace

std::filesystem::path UserFolder(const char* variable, const std::filesystem::path& homeRelative) {
  if (const char* base = std::getenv(variable); base && std::filesystem::path(base).is_absolute()) {
    return std::filesystem::path(base) / kAppFolder;
  }
  // An empty HOME counts as unset, since it would give a relative path.
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / homeRelative / kAppFolder;
  return {};
}

}  // namespace mirolt::app
