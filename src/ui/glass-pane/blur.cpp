/*
 * Blurs a QImage with three box passes whose widths are derived from sigma to approximate a
 * Gaussian. The source is first brought into a separate RGBA8888 image; each pass averages its
 * rows into a scratch image and the scratch columns back again, so the result ends where it
 * started. The box width decides between the x86 passes, which are handed a multiply-and-shift
 * divisor, and the portable ones, which divide 32-bit running sums.
 */
#include "ui/glass-pane/blur.h"

#include "ui/glass-pane/blur_passes.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace mirolt::glass {

namespace {

using passes::ConstPlane;
using passes::Divisor;
using passes::Plane;

// Largest box width whose sums of 8-bit channels stay below 2^16.
constexpr int64_t kMaxNarrowWidth = 65535 / 255;

// A copy with the same size and bytes, in RGBA8888.
QImage copyNRGBA(const QImage& src) {
  QImage copy(src.size(), QImage::Format_RGBA8888);
  const int64_t rowBytes = 4 * static_cast<int64_t>(src.width());
  for (int y = 0; y < src.height(); ++y) {
    std::memcpy(copy.scanLine(y), src.constScanLine(y), rowBytes);
  }
  return copy;
}

// Every other format goes through Qt's conversion, which un-premultiplies where needed.
QImage toNRGBA(const QImage& src) {
  // Converting to the format an image already has would return one sharing src's pixels, so this
  // case copies them.
  if (src.format() == QImage::Format_RGBA8888) return copyNRGBA(src);
  return src.convertToFormat(QImage::Format_RGBA8888);
}

// Finds the multiply-and-shift that divides every reachable sum exactly. The quotient is
// monotone in the sum, so checking both ends of every quotient step checks all sums.
std::optional<Divisor> findDivisor(int64_t width) {
  if (width > kMaxNarrowWidth) return std::nullopt;
  for (int shift = 0; shift < 16; ++shift) {
    // Rounded up: width 3 at shift 0 gives 65538 / 3 = 21846, and the sum 765 yields 765 * 21846
    // >> 16 = 255.
    const uint64_t mul = ((uint64_t{1} << (16 + shift)) + width - 1) / width;
    // A larger shift only makes mul larger, so the search can end. Width 1 stops at once with
    // 65536.
    if (mul > 0xFFFF) break;
    auto quotient = [&](uint64_t n) { return (n * mul) >> (16 + shift); };
    bool exact = true;
    for (uint64_t q = 0; q <= 255 && exact; ++q) {
      const uint64_t first = q * width;
      exact = quotient(first) == q && quotient(first + width - 1) == q;
    }
    if (exact) return Divisor{static_cast<uint16_t>(mul), shift};
  }
  return std::nullopt;
}

bool hasAvx2() {
#if defined(MIROLT_BLUR_X86)
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
#else
  return false;
#endif
}

void boxBlurH(ConstPlane src, Plane dst, int64_t radius) {
#if defined(MIROLT_BLUR_X86)
  // Boxes wider than 257 pixels, radius above 128, get no divisor and fall through to the portable
  // pass.
  if (auto div = findDivisor(2 * radius + 1)) {
    if (hasAvx2()) {
      passes::BoxBlurHAvx2(src, dst, radius, *div);
    } else {
      passes::BoxBlurHSse2(src, dst, radius, *div);
    }
    return;
  }
#endif
  passes::BoxBlurHGeneric(src, dst, radius);
}

void boxBlurV(ConstPlane src, Plane dst, int64_t radius) {
#if defined(MIROLT_BLUR_X86)
  if (auto div = findDivisor(2 * radius + 1)) {
    if (hasAvx2()) {
      passes::BoxBlurVAvx2(src, dst, radius, *div);
    } else {
      passes::BoxBlurVSse2(src, dst, radius, *div);
    }
    return;
  }
#endif
  passes::BoxBlurVGeneric(src, dst, radius);
}

Plane planeOf(QImage& img) {
  return {img.bits(), img.width(), img.height(), img.bytesPerLine()};
}

ConstPlane constPlaneOf(const QImage& img) {
  return {img.constBits(), img.width(), img.height(), img.bytesPerLine()};
}

}  // namespace

namespace passes {

// With radius 1, a channel holding 10, 20, 30 starts from the sum 10 + 10 + 20 = 40 and gives 13,
// 20, 26. src and dst must not overlap, since source pixels are read again when they leave the
// box.
void BoxBlurHGeneric(ConstPlane src, Plane dst, int64_t radius) {
  const int64_t last = src.width - 1;
  const auto diam = static_cast<uint32_t>(2 * radius + 1);
  auto clampCol = [last](int64_t x) { return x < 0 ? 0 : (x > last ? last : x); };
  for (int64_t y = 0; y < src.height; ++y) {
    const uint8_t* in = src.bits + y * src.stride;
    uint8_t* out = dst.bits + y * dst.stride;
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int64_t k = -radius; k <= radius; ++k) {
      for (int c = 0; c < 4; ++c) sum[c] += in[4 * clampCol(k) + c];
    }
    for (int64_t x = 0; x < src.width; ++x) {
      for (int c = 0; c < 4; ++c) out[4 * x + c] = static_cast<uint8_t>(sum[c] / diam);
      const int64_t add = clampCol(x + radius + 1);
      const int64_t rem = clampCol(x - radius);
      // A negative difference wraps in unsigned arithmetic and the addition wraps it back.
      for (int c = 0; c < 4; ++c) sum[c] += in[4 * add + c] - in[4 * rem + c];
    }
  }
}

// Sweeps rows, keeping one running sum per channel of every column.
void BoxBlurVGeneric(ConstPlane src, Plane dst, int64_t radius) {
  const int64_t last = src.height - 1;
  const int64_t rowBytes = 4 * src.width;
  const auto diam = static_cast<uint32_t>(2 * radius + 1);
  auto row = [&](int64_t y) { return src.bits + (y < 0 ? 0 : (y > last ? last : y)) * src.stride; };
  std::vector<uint32_t> sums(rowBytes, 0);
  // Row 0 also stands in for the radius rows above the image.
  for (int64_t k = -radius; k <= radius; ++k) {
    const uint8_t* in = row(k);
    for (int64_t i = 0; i < rowBytes; ++i) sums[i] += in[i];
  }
  for (int64_t y = 0; y < src.height; ++y) {
    uint8_t* out = dst.bits + y * dst.stride;
    const uint8_t* add = row(y + radius + 1);
    const uint8_t* rem = row(y - radius);
    for (int64_t i = 0; i < rowBytes; ++i) {
      out[i] = static_cast<uint8_t>(sums[i] / diam);
      sums[i] += add[i] - rem[i];
    }
  }
}

}  // namespace passes

std::array<int64_t, 3> BoxBlurRadii(double sigma) {
  constexpr int passCount = 3;
  const double ideal = std::sqrt(12 * sigma * sigma / passCount + 1);
  auto lower = static_cast<int64_t>(std::floor(ideal));
  // An odd width gives the box a centre pixel; ideal is at least 1, so lower stays at least 1.
  if (lower % 2 == 0) --lower;
  const int64_t upper = lower + 2;
  const double lw = static_cast<double>(lower);
  const double mIdeal = (12 * sigma * sigma - passCount * lw * lw - 4 * passCount * lw - 3 * passCount) /
                        (-4 * lw - 4);
  const auto m = static_cast<int64_t>(std::round(mIdeal));
  std::array<int64_t, 3> radii{};
  // For sigma 2, lower is 3, upper 5 and mIdeal 1.5, so m is 2 and the radii are 1, 1, 2.
  for (int i = 0; i < passCount; ++i) radii[i] = (i < m ? lower : upper) / 2;
  return radii;
}

namespace {

// Blurs an image that nobody else holds, in place, with one scratch image of the same size.
QImage blurOwned(QImage a, double sigma) {
  // The vertical pass reads row 0 before it tests the height, so empty images must leave here.
  if (a.width() == 0 || a.height() == 0) return a;
  QImage b(a.size(), QImage::Format_RGBA8888);
  for (const int64_t radius : BoxBlurRadii(sigma)) {
    // Small sigmas can round to no blur: 0.3 gives three zero radii and leaves the pixels
    // unchanged.
    if (radius <= 0) continue;
    boxBlurH(constPlaneOf(a), planeOf(b), radius);
    boxBlurV(constPlaneOf(b), planeOf(a), radius);
  }
  return a;
}

}  // namespace

QImage BlurImage(const QImage& src, double sigma) {
  if (sigma <= 0) return src;
  return blurOwned(toNRGBA(src), sigma);
}

QImage PreBlurImage(const QImage& src, double sigma) {
  QImage copy = toNRGBA(src);
  if (sigma <= 0) return copy;
  // Moved so that blurOwned is the only holder; a second reference would make bits() copy the
  // pixels again.
  return blurOwned(std::move(copy), sigma);
}

}  // namespace mirolt::glass
