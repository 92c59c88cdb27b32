#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/error.h"

namespace mirolt::core {

// Bytes that can be read at any offset: an open file, or memory. Readers that take their input
// this way never need the whole input in memory at once.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  virtual uint64_t Size() const = 0;
  // Fills `into` with the bytes from `offset`; callers keep offset + into.size() within Size().
  // Fails when the bytes are no longer there (a file shortened since it was opened).
  virtual Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const = 0;
  // The bytes themselves when they lie in memory already, so readers can skip the copy.
  virtual std::span<const uint8_t> InMemory() const { return {}; }
  // Fails when the bytes may no longer be the ones there were when the source was opened.
  virtual Result<void> CheckUnchanged() const { return Ok(); }
};

// Bytes already in memory, borrowed for as long as the source lives.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  uint64_t Size() const override { return m_bytes.size(); }
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const override {
    if (offset > m_bytes.size() || into.size() > m_bytes.size() - offset) return Fail("read past the end");
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
    return Ok();
  }
  std::span<const uint8_t> InMemory() const override { return m_bytes; }

 private:
  std::span<const uint8_t> m_bytes;
};

}  // namespace mirolt::core
