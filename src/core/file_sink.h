#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

#include "core/byte_sink.h"
#include "core/error.h"

namespace mirolt::core {

// A file written through a ByteSink: created, or emptied when it exists, when opened. Every
// failure is "cannot write <name>"; Close() says whether everything reached the file.
class FileSink final : public ByteSink {
 public:
  static Result<FileSink> Create(const std::string& fileName);

  uint64_t Size() const override { return m_size; }
  Result<void> Append(std::span<const uint8_t> bytes) override;
  Result<void> WriteAt(uint64_t offset, std::span<const uint8_t> bytes) override;
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) override;
  Result<void> Close();

 private:
  FileSink(std::string fileName, std::fstream file) : m_fileName(std::move(fileName)), m_file(std::move(file)) {}
  enum class Access { Write, Read };
  void placeAt(uint64_t offset, Access access);
  Result<void> checked();

  std::string m_fileName;
  std::fstream m_file;
  uint64_t m_size = 0;
  uint64_t m_position = 0;  // where the stream stands
  Access m_last = Access::Write;
};

}  // namespace mirolt::core
