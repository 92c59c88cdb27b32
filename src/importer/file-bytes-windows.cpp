#include "importer/file-bytes.h"

#include <cerrno>
#include <cstring>

namespace mirolt::importer {

// Windows reads the file into memory; mapping there would keep the file locked while the
// viewer holds it, which would block the next download from replacing it.
Result<FileBytes> FileBytes::Open(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return Fail("open " + fileName + ": " + std::strerror(errno));
  return Copy(file, fileName);
}

void FileBytes::ReleaseBefore(size_t) {}

void FileBytes::unmap() {}

}  // namespace mirolt::importer
