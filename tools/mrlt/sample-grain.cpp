#include "tools/mrlt/sample-grain.h"

#include <algorithm>
#include <array>
#include <vector>

namespace mirolt::tools {
namespace {

constexpr uint32_t kGrainMask = 15;
// Lines whose noise is drawn side by side.
constexpr int kLanes = 8;

uint32_t step(uint32_t noise) {
  noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
  return noise;
}

int32_t grainOf(uint32_t noise) {
  return static_cast<int32_t>(noise & kGrainMask) - static_cast<int32_t>(kGrainMask / 2);
}

// A xorshift step is linear over the bits of the state, so any number of steps is one 32 × 32
// bit matrix (column i is where bit i goes). With it the chain's state at the start of later
// lines is found without stepping through the pixels in between.
using Steps = std::array<uint32_t, 32>;

uint32_t apply(const Steps& steps, uint32_t noise) {
  uint32_t result = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if ((noise >> bit) & 1) result ^= steps[static_cast<size_t>(bit)];
  }
  return result;
}

Steps stepsFor(int count) {
  Steps result;
  Steps power;
  for (int bit = 0; bit < 32; ++bit) {
    result[static_cast<size_t>(bit)] = uint32_t{1} << bit;
    power[static_cast<size_t>(bit)] = step(uint32_t{1} << bit);
  }
  for (; count > 0; count >>= 1) {
    auto times = [](const Steps& a, const Steps& b) {
      Steps product;
      for (size_t bit = 0; bit < 32; ++bit) product[bit] = apply(a, b[bit]);
      return product;
    };
    if (count & 1) result = times(power, result);
    power = times(power, power);
  }
  return result;
}

}  // namespace

// One chain through every pixel is a series of dependent steps that no processor overlaps, so
// kLanes lines step side by side instead, each from its own place in the chain, in a loop the
// compiler vectorises; the amounts are then added line by line in another such loop.
void AddGrain(uint32_t* pixels, size_t stride, int width, int height, uint32_t noise) {
  if (width <= 0) return;
  const auto columns = static_cast<size_t>(width);
  const Steps line = stepsFor(width);
  std::vector<std::array<uint32_t, kLanes>> lanes(columns);
  std::vector<int32_t> grains(columns);
  for (int top = 0; top < height; top += kLanes) {
    std::array<uint32_t, kLanes> states;
    states[0] = noise;
    for (size_t l = 1; l < kLanes; ++l) states[l] = apply(line, states[l - 1]);
    noise = apply(line, states[kLanes - 1]);
    for (size_t x = 0; x < columns; ++x) {
      for (size_t l = 0; l < kLanes; ++l) states[l] = step(states[l]);
      lanes[x] = states;
    }
    for (int l = 0; l < std::min(kLanes, height - top); ++l) {
      for (size_t x = 0; x < columns; ++x) grains[x] = grainOf(lanes[x][static_cast<size_t>(l)]);
      uint32_t* pixel = pixels + static_cast<size_t>(top + l) * stride;
      for (size_t x = 0; x < columns; ++x) {
        const uint32_t p = pixel[x];
        auto channel = [&](int shift) {
          return static_cast<uint32_t>(std::clamp(static_cast<int32_t>((p >> shift) & 0xFF) + grains[x], 0, 255)) << shift;
        };
        pixel[x] = 0xFF000000u | channel(16) | channel(8) | channel(0);
      }
    }
  }
}

}  // namespace mirolt::tools
