/*
 * Holds a file's bytes either as a memory copy filled by Copy or as a mapping, and Bytes serves
 * whichever is present.
 */
#include "importer/file-bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace mirolt::importer {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Result<FileBytes> FileBytes::Copy(std::FILE* opened, const std::string& fileName) {
  // Owns the handle from here, so both returns close it.
  std::unique_ptr<std::FILE, FileCloser> file(opened);
  FileBytes bytes;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    // The size only saves reallocations; a failed ftell gives -1 and reserves nothing.
    if (long size = std::ftell(file.get()); size > 0) bytes.m_copy.reserve(static_cast<size_t>(size));
    std::rewind(file.get());
  }
  // Read in blocks rather than trusting the size: the file may change or not be seekable.
  uint8_t block[1 << 16];
  while (size_t got = std::fread(block, 1, sizeof block, file.get())) {
    bytes.m_copy.insert(bytes.m_copy.end(), block, block + got);
  }
  // fread returns 0 at the end and on failure alike; only ferror tells them apart.
  if (std::ferror(file.get())) return Fail("read " + fileName + ": " + std::strerror(errno));
  return bytes;
}

// Clears the source's mapping, or both destructors would unmap it.
FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_copy(std::move(other.m_copy)),
      m_mapped(std::exchange(other.m_mapped, nullptr)),
      m_mappedSize(std::exchange(other.m_mappedSize, 0)),
      m_released(std::exchange(other.m_released, 0)) {}

FileBytes::~FileBytes() { unmap(); }

std::span<const uint8_t> FileBytes::Bytes() const {
  if (m_mapped != nullptr) return {m_mapped, m_mappedSize};
  return m_copy;
}

}  // namespace mirolt::importer
