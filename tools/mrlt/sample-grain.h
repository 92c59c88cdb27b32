#pragma once

#include <cstddef>
#include <cstdint>

namespace mirolt::tools {

// Film grain, so that drawn covers compress like photographs rather than flat drawings: every
// pixel of an opaque 0xAARRGGBB image gets one amount from -7 to 8 added to its three channels
// (clamped to 0…255). The amounts come from a loop of kGrainLoop of them, drawn once from a
// xorshift chain and shared by every image; the pixels take them in turn, line by line, from
// position `start` in the loop (counted modulo its length) on. `stride` is the distance between
// lines in pixels.
inline constexpr uint32_t kGrainLoop = uint32_t{1} << 20;

void AddGrain(uint32_t* pixels, size_t stride, int width, int height, uint32_t start);

}  // namespace mirolt::tools
