/*
 * Reads regular files through a POSIX descriptor. Open checks type and size on the descriptor
 * itself, not on the name, so the answers belong to the file that is read later. It keeps size and
 * modification time as a stamp, and stamp() fetches the same pair again for CheckUnchanged to
 * compare.
 */
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mirolt::core {
namespace {

int64_t changeTime(const struct stat& info) {
#ifdef __APPLE__
  const struct timespec& changed = info.st_mtimespec;
#else
  const struct timespec& changed = info.st_mtim;
#endif
  // Nanoseconds in one number: 2 s and 5 ns give 2000000005. The cast comes first so that the
  // product is computed in 64 bits.
  return static_cast<int64_t>(changed.tv_sec) * 1000000000 + changed.tv_nsec;
}

}  // namespace

Result<RegularFile> RegularFile::Open(const std::string& fileName, uint64_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
  // flag means nothing for the regular files that get past the check below.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail("open " + fileName + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    return Fail("open " + fileName + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail("open " + fileName + ": not a regular file");
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > maxBytes) {
    ::close(fd);
    return Fail("open " + fileName + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  return RegularFile(fileName, fd, Stamp{size, changeTime(info)});
}

// The source is left with -1, which the destructor skips, so the descriptor is closed once.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fileName(std::move(other.m_fileName)),
      m_handle(std::exchange(other.m_handle, -1)),
      m_size(other.m_size),
      m_opened(other.m_opened),
      m_readFailed(other.m_readFailed) {}

RegularFile::~RegularFile() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

Result<void> RegularFile::ReadAt(uint64_t offset, std::span<uint8_t> into) const {
  const int fd = static_cast<int>(m_handle);
  size_t done = 0;
  while (done < into.size()) {
    // pread may deliver less than asked: if 100 bytes are wanted and 60 arrive, the next round
    // asks for 40 at offset + 60.
    const ssize_t got = ::pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failRead(std::strerror(errno));
    // Zero means the end of the file with bytes still wanted; an empty span never enters the loop.
    if (got == 0) return failRead("the file was shortened while it was read");
    done += static_cast<size_t>(got);
  }
  return Ok();
}

Result<RegularFile::Stamp> RegularFile::stamp() const {
  struct stat info {};
  if (::fstat(static_cast<int>(m_handle), &info) != 0) return Fail(std::strerror(errno));
  return Stamp{static_cast<uint64_t>(info.st_size), changeTime(info)};
}

}  // namespace mirolt::core
