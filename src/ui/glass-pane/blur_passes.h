#pragma once

// Internal to the blur: the directional box passes behind BlurImage, in a portable version and in
// SIMD versions with 16-bit running sums. Every version produces the same bytes.

#include <cstdint>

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

// Portable passes: 32-bit sums and plain division, any radius >= 1.
void BoxBlurHGeneric(ConstPlane src, Plane dst, int64_t radius);
void BoxBlurVGeneric(ConstPlane src, Plane dst, int64_t radius);

#if defined(__x86_64__) || defined(_M_X64)
#define MIROLT_BLUR_X86 1
// 16-bit sums: need 255 * (2 radius + 1) < 65536 and a Divisor for the box width.
void BoxBlurHSse2(ConstPlane src, Plane dst, int64_t radius, Divisor div);
void BoxBlurVSse2(ConstPlane src, Plane dst, int64_t radius, Divisor div);
void BoxBlurHAvx2(ConstPlane src, Plane dst, int64_t radius, Divisor div);
void BoxBlurVAvx2(ConstPlane src, Plane dst, int64_t radius, Divisor div);
#endif

}  // namespace mirolt::glass::passes
