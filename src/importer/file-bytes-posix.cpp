#include "importer/file-bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mirolt::importer {

Result<FileBytes> FileBytes::Open(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("open " + fileName + ": " + std::strerror(errno));
  struct stat info {};
  void* mapped = MAP_FAILED;
  // Only a regular file with bytes in it can be mapped; pipes, devices and empty files are
  // read the ordinary way.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  if (mapped == MAP_FAILED) {
    // Read from this descriptor: a pipe cannot be opened a second time for the same bytes.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
      ::close(fd);
      return Fail("open " + fileName + ": " + std::strerror(errno));
    }
    return Copy(file, fileName);
  }
  ::close(fd);  // a mapping outlives its descriptor
  ::madvise(mapped, static_cast<size_t>(info.st_size), MADV_SEQUENTIAL);
  FileBytes bytes;
  bytes.m_mapped = static_cast<const uint8_t*>(mapped);
  bytes.m_mappedSize = static_cast<size_t>(info.st_size);
  return bytes;
}

void FileBytes::ReleaseBefore(size_t offset) {
  if (m_mapped == nullptr) return;
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t end = std::min(offset, m_mappedSize) / page * page;
  if (end <= m_released) return;
  // The mapping is private and never written, so dropped pages read back from the file.
  ::madvise(const_cast<uint8_t*>(m_mapped) + m_released, end - m_released, MADV_DONTNEED);
  m_released = end;
}

void FileBytes::unmap() {
  if (m_mapped != nullptr) ::munmap(const_cast<uint8_t*>(m_mapped), m_mappedSize);
}

}  // namespace mirolt::importer
