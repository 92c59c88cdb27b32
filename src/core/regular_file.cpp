/*
 * Holds the parts of file reading that are the same on each platform: recording a failed read,
 * comparing stamps and loading a whole file.
 */
#include "core/regular_file.h"

namespace mirolt::core {

Result<void> RegularFile::failRead(const std::string& reason) const {
  // Mutable, so const reads can set it; it stays set afterwards.
  m_readFailed = true;
  return Fail("read " + m_fileName + ": " + reason);
}

Result<void> RegularFile::CheckUnchanged() const {
  auto now = stamp();
  if (!now) return failRead(now.error().text);
  if (*now != m_opened) return failRead("the file changed while it was read");
  return Ok();
}

Result<std::string> ReadRegularFile(const std::string& fileName, uint64_t maxBytes) {
  auto file = RegularFile::Open(fileName, maxBytes);
  if (!file) return std::unexpected(file.error());
  std::string text;
  // Sized as at opening: later growth is left out, and shrinking makes ReadAt fail.
  text.resize(static_cast<size_t>(file->Size()));
  auto read = file->ReadAt(0, std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
  if (!read) return std::unexpected(read.error());
  return text;
}

}  // namespace mirolt::core
