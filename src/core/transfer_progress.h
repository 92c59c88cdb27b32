#pragma once

#include <cstdint>

namespace mirolt::core {

// How far a transfer has come: the bytes received so far, the total when the sender announced
// one (0 when it did not), and the recent rate in bytes per second.
struct TransferProgress {
  uint64_t received = 0;
  uint64_t total = 0;
  double bytesPerSecond = 0;

  bool KnowsTotal() const { return total > 0; }
  bool operator==(const TransferProgress&) const = default;
};

}  // namespace mirolt::core
