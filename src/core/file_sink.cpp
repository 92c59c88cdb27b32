#include "core/file_sink.h"

#include <algorithm>
#include <utility>

namespace mirolt::core {

Result<FileSink> FileSink::Create(const std::string& fileName) {
  std::fstream file(fileName, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  if (!file) return Fail("cannot write " + fileName);
  return FileSink(fileName, std::move(file));
}

Result<void> FileSink::Append(std::span<const uint8_t> bytes) { return WriteAt(m_size, bytes); }

Result<void> FileSink::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
  placeAt(offset, Access::Write);
  m_file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  m_position = offset + bytes.size();
  m_size = std::max(m_size, m_position);
  return checked();
}

Result<void> FileSink::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  placeAt(offset, Access::Read);
  m_file.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
  m_position = offset + into.size();
  return checked();
}

Result<void> FileSink::Close() {
  m_file.close();
  return checked();
}

// A seek empties the stream's buffer, so appends in a row must not seek; a change between reading
// and writing needs one, even to the same place.
void FileSink::placeAt(uint64_t offset, Access access) {
  if (offset == m_position && access == m_last) return;
  m_file.seekp(static_cast<std::streamoff>(offset));
  m_last = access;
}

Result<void> FileSink::checked() {
  if (!m_file) return Fail("cannot write " + m_fileName);
  return Ok();
}

}  // namespace mirolt::core
