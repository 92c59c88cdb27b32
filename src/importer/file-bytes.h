#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/error.h"

namespace mirolt::importer {

// The bytes of a file opened for one front-to-back read. Where the system allows, the file is
// mapped instead of copied into memory, and the part already read can be given back while
// reading goes on, so a 100 MB export never sits in memory next to everything decoded from it.
class FileBytes {
 public:
  // Errors read "open <name>: <reason>" or "read <name>: <reason>".
  static Result<FileBytes> Open(const std::string& fileName);

  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&&) = delete;
  ~FileBytes();

  std::span<const uint8_t> Bytes() const;
  // Lets the memory behind the bytes before `offset` go. Those bytes stay readable: touched
  // again, they are read back from the file.
  void ReleaseBefore(size_t offset);

 private:
  FileBytes() = default;
  // Reads the rest of an open file into memory, for files that cannot be mapped; closes it.
  static Result<FileBytes> Copy(std::FILE* file, const std::string& fileName);
  void unmap();

  std::vector<uint8_t> m_copy;
  const uint8_t* m_mapped = nullptr;
  size_t m_mappedSize = 0;
  size_t m_released = 0;
};

}  // namespace mirolt::importer
