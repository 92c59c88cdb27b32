#pragma once

// Internal to the blur: one box pass (horizontal, then vertical) in a portable version and in
// SIMD versions with 16-bit running sums. Every version produces the same bytes.

#include <cstdint>
#include <optional>
#include <span>

namespace mirolt::glass::passes {

// A view of an RGBA8888 pixel buffer.
struct Plane {
  uint8_t* bits;
  int64_t width;
  int64_t height;
  int64_t stride;  // bytes per row
};

struct ConstPlane {
  const uint8_t* bits;
  int64_t width;
  int64_t height;
  int64_t stride;
};

// Exact division by the box width d for every sum a box of d pixels can reach (0 .. 255 d):
// sum / d == (sum * mul) >> (16 + shift), with mul < 65536 so that it fits a 16-bit high multiply.
struct Divisor {
  uint16_t mul;
  int shift;
};

// The divisor for box width d, absent when the sums would not fit 16 bits or no 16-bit
// multiplier is exact for every sum.
std::optional<Divisor> FindDivisor(int64_t width);

// One box pass: the horizontal box of `radius`, then the vertical one. `div` divides by its
// width 2 radius + 1 (unused by the generic version).
struct BoxPass {
  int64_t radius;
  Divisor div;
};

// Runs the passes in order from src into dst (same size, may be the same buffer). Radii >= 1.
void BoxBlurGeneric(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses);

#if defined(__x86_64__) || defined(_M_X64)
#define MIROLT_BLUR_X86 1
// 16-bit sums: every pass needs the Divisor of its width.
void BoxBlurSse2(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses);
void BoxBlurAvx2(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses);
#endif

}  // namespace mirolt::glass::passes
