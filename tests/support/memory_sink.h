/*
 * Backs the core::ByteSink interface with a growing vector that a test can inspect directly
 * through its public member; an append is simply a write at the current end.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_sink.h"

namespace mirolt::test {

// Bytes kept in memory, so a test sees everything a writer puts in a sink.
class MemorySink final : public core::ByteSink {
 public:
  uint64_t Size() const override { return bytes.size(); }
  Result<void> Append(std::span<const uint8_t> more) override { return WriteAt(bytes.size(), more); }
  Result<void> WriteAt(uint64_t offset, std::span<const uint8_t> more) override {
    // Grows but never shrinks: writing 2 bytes at offset 10 of a 4-byte sink gives 12 bytes, with
    // zeros in the gap.
    bytes.resize(std::max<size_t>(bytes.size(), offset + more.size()));
    std::copy(more.begin(), more.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return Ok();
  }
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
    return Ok();
  }

  std::vector<uint8_t> bytes;
};

}  // namespace mirolt::test
