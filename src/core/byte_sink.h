#pragma once

#include <cstdint>
#include <span>

#include "core/error.h"

namespace mirolt::core {

// Bytes written from the start, mostly appended in order. A writer that learns a length only
// after the bytes it counts (such as a message's length in front of the message) writes a gap,
// appends what follows and comes back to fill the gap, reading back what it has to move when the
// gap was too small. Writers that work this way never hold their whole output in memory.
class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // How many bytes there are so far.
  virtual uint64_t Size() const = 0;
  virtual Result<void> Append(std::span<const uint8_t> bytes) = 0;
  // Writes over bytes from `offset`, extending the sink when they reach past its end; callers
  // keep `offset` within Size().
  virtual Result<void> WriteAt(uint64_t offset, std::span<const uint8_t> bytes) = 0;
  // Fills `into` with the bytes from `offset`; callers keep offset + into.size() within Size().
  virtual Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) = 0;
};

}  // namespace mirolt::core
