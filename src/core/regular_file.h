#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "core/byte_source.h"
#include "core/error.h"

namespace mirolt::core {

// A regular file opened for reading at explicit offsets into memory the caller owns.
//
// Anything that is not a regular file (a folder, a pipe, a device such as /dev/zero, a socket)
// is refused when opening, without waiting on it, and so is a file over the caller's size limit:
// a reader of such a name would block or never reach an end. Reading copies into the caller's
// buffers instead of mapping the file, so a file that another program shortens meanwhile ends
// the read with an error rather than a fault.
class RegularFile final : public ByteSource {
 public:
  static constexpr uint64_t kNoLimit = std::numeric_limits<uint64_t>::max();

  // Errors: "open <name>: <reason>", "open <name>: not a regular file",
  // "open <name>: larger than <limit> bytes".
  static Result<RegularFile> Open(const std::string& fileName, uint64_t maxBytes = kNoLimit);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&&) = delete;
  ~RegularFile() override;

  // The size when the file was opened; reads stay within it.
  uint64_t Size() const override { return m_size; }
  // Errors: "read <name>: the file was shortened while it was read", "read <name>: <reason>".
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const override;
  // Fails with "read <name>: the file changed while it was read" when the file's size or time
  // of last change differs from when it was opened (a rewrite in place).
  Result<void> CheckUnchanged() const override;
  // Whether a read has failed since opening: tells a reading fault from bad content.
  bool ReadFailed() const { return m_readFailed; }

 private:
  struct Stamp {
    uint64_t size = 0;
    int64_t changed = 0;  // time of last change, in the system's own units
    bool operator==(const Stamp&) const = default;
  };

  RegularFile(std::string fileName, intptr_t handle, Stamp stamp)
      : m_fileName(std::move(fileName)), m_handle(handle), m_size(stamp.size), m_opened(stamp) {}
  Result<Stamp> stamp() const;
  Result<void> failRead(const std::string& reason) const;

  std::string m_fileName;
  intptr_t m_handle;  // a descriptor, or a HANDLE on Windows
  uint64_t m_size;
  Stamp m_opened;
  mutable bool m_readFailed = false;
};

// The whole content of a regular file of at most maxBytes bytes, with the errors of
// RegularFile. For small files such as settings.
Result<std::string> ReadRegularFile(const std::string& fileName, uint64_t maxBytes);

}  // namespace mirolt::core
