/*
 * Answers process queries and creates owner-only files through POSIX calls.
 */
#include "core/process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace mirolt::core {

int64_t ThisProcessId() { return ::getpid(); }

bool ProcessRuns(int64_t id) {
  // To kill, zero and negative ids mean process groups, so they must never reach it.
  if (id <= 0) return false;
  // Signal 0 only asks whether the process could be signalled.
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

std::FILE* CreateOwnerOnlyFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  // fdopen takes over the descriptor only when it succeeds.
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace mirolt::core
