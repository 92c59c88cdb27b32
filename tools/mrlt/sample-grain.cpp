#include "tools/mrlt/sample-grain.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace mirolt::tools {
namespace {

// The amounts byte by byte, as they are added to the pixels' bytes: three times for the colour
// channels and 0 for the opacity, so that one plain loop over bytes does it all and the compiler
// can run it many bytes at a time.
using Amounts = std::array<int8_t, size_t{kGrainLoop} * 4>;
constexpr size_t kOpacityByte = std::endian::native == std::endian::little ? 3 : 0;

// Drawn once: a chain of xorshift steps costs more than the rest of the grain, and a loop of a
// million amounts is more than one cover takes, so no cover shows it repeating.
const Amounts& amounts() {
  static const std::unique_ptr<const Amounts> loop = [] {
    auto drawn = std::make_unique<Amounts>();
    uint32_t noise = 0x2545F491;
    for (size_t at = 0; at < drawn->size(); at += 4) {
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      const auto amount = static_cast<int8_t>(static_cast<int>(noise & 15) - 7);
      for (size_t byte = 0; byte < 4; ++byte) (*drawn)[at + byte] = byte == kOpacityByte ? 0 : amount;
    }
    return std::unique_ptr<const Amounts>(std::move(drawn));
  }();
  return *loop;
}

void addToRun(uint32_t* pixels, const int8_t* amounts, size_t count) {
  auto* bytes = reinterpret_cast<uint8_t*>(pixels);
  for (size_t i = 0; i < count * 4; ++i) {
    bytes[i] = static_cast<uint8_t>(std::clamp(bytes[i] + amounts[i], 0, 255));
  }
}

}  // namespace

void AddGrain(uint32_t* pixels, size_t stride, int width, int height, uint32_t start) {
  const Amounts& loop = amounts();
  size_t at = start % kGrainLoop;
  for (int y = 0; y < height; ++y) {
    uint32_t* line = pixels + static_cast<size_t>(y) * stride;
    // A line runs on from the loop's end to its beginning.
    for (size_t x = 0; x < static_cast<size_t>(width);) {
      const size_t run = std::min(static_cast<size_t>(width) - x, kGrainLoop - at);
      addToRun(line + x, loop.data() + at * 4, run);
      x += run;
      at = (at + run) % kGrainLoop;
    }
  }
}

}  // namespace mirolt::tools
