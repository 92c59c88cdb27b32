#pragma once

#include <cstddef>
#include <cstdint>

namespace mirolt::tools {

// Film grain, so that drawn covers compress like photographs rather than flat drawings: every
// pixel of an opaque 0xAARRGGBB image gets one amount from -7 to 8 added to its three channels
// (clamped to 0…255), taken from a xorshift chain that starts at `noise` (not 0) and steps once
// per pixel, line by line. `stride` is the distance between lines in pixels.
void AddGrain(uint32_t* pixels, size_t stride, int width, int height, uint32_t noise);

}  // namespace mirolt::tools
