#include "ui/glass_pane/blur.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "ui/glass_pane/blur_pass_driver.h"
#include "ui/glass_pane/blur_passes.h"

namespace mirolt::glass {

namespace {

using passes::BoxPass;
using passes::ConstPlane;
using passes::Divisor;
using passes::Plane;

// Formats whose bytes the box passes average as they are: straight RGBA, as the blur has always
// worked, and the opaque or premultiplied 32-bit formats Qt decodes and paints fastest. For
// those, averaging the stored bytes is the blur of the colours they stand for.
bool blurredAsStored(QImage::Format format) {
  return format == QImage::Format_RGBA8888 || format == QImage::Format_RGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// A copy with the same size, format and bytes.
QImage copyBytes(const QImage& src) {
  QImage copy(src.size(), src.format());
  const int64_t rowBytes = 4 * static_cast<int64_t>(src.width());
  for (int y = 0; y < src.height(); ++y) {
    std::memcpy(copy.scanLine(y), src.constScanLine(y), rowBytes);
  }
  return copy;
}

// Every other format goes through Qt's conversion to RGBA8888, which un-premultiplies where needed.
QImage toBlurrable(const QImage& src) {
  if (blurredAsStored(src.format())) return copyBytes(src);
  return src.convertToFormat(QImage::Format_RGBA8888);
}

bool hasAvx2() {
#if defined(MIROLT_BLUR_X86)
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
#else
  return false;
#endif
}

// The vector versions when every pass has a 16-bit divisor, the generic one otherwise.
void boxBlur(ConstPlane src, Plane dst, const std::array<int64_t, 3>& radii) {
  std::vector<BoxPass> boxPasses;
  bool narrow = true;
  for (const int64_t radius : radii) {
    if (radius <= 0) continue;
    const auto div = passes::FindDivisor(2 * radius + 1);
    narrow = narrow && div.has_value();
    boxPasses.push_back({radius, div.value_or(Divisor{1, 0})});
  }
#if defined(MIROLT_BLUR_X86)
  if (narrow) {
    if (hasAvx2()) {
      passes::BoxBlurAvx2(src, dst, boxPasses);
    } else {
      passes::BoxBlurSse2(src, dst, boxPasses);
    }
    return;
  }
#endif
  passes::BoxBlurGeneric(src, dst, boxPasses);
}

Plane planeOf(QImage& img) { return {img.bits(), img.width(), img.height(), img.bytesPerLine()}; }

ConstPlane constPlaneOf(const QImage& img) {
  return {img.constBits(), img.width(), img.height(), img.bytesPerLine()};
}

// One row at a time with 32-bit sums and plain division: any radius.
class GenericKernel {
 public:
  static constexpr int64_t kGroupRows = 1;

  explicit GenericKernel(const BoxPass& pass) : diam_(static_cast<uint32_t>(2 * pass.radius + 1)) {}

  void HorizontalGroup(const uint8_t* const* srcRows, uint8_t* const* dstRows, const uint8_t* const*,
                       int64_t width, int64_t radius) {
    const uint8_t* in = srcRows[0];
    uint8_t* out = dstRows[0];
    const int64_t last = width - 1;
    auto clampCol = [last](int64_t x) { return x < 0 ? 0 : (x > last ? last : x); };
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int64_t k = -radius; k <= radius; ++k) {
      for (int c = 0; c < 4; ++c) sum[c] += in[4 * clampCol(k) + c];
    }
    for (int64_t x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) out[4 * x + c] = static_cast<uint8_t>(sum[c] / diam_);
      const int64_t add = clampCol(x + radius + 1);
      const int64_t rem = clampCol(x - radius);
      for (int c = 0; c < 4; ++c) sum[c] += in[4 * add + c] - in[4 * rem + c];
    }
  }

  void ResetSums(int64_t rowBytes) { sums_.assign(rowBytes, 0); }

  void AddRow(const uint8_t* row) {
    for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += row[i];
  }

  void VerticalRow(const uint8_t* add, const uint8_t* rem, uint8_t* out) {
    for (size_t i = 0; i < sums_.size(); ++i) {
      out[i] = static_cast<uint8_t>(sums_[i] / diam_);
      sums_[i] += add[i] - rem[i];
    }
  }

 private:
  uint32_t diam_;
  std::vector<uint32_t> sums_;
};

}  // namespace

namespace passes {

// Largest box width whose sums of 8-bit channels stay below 2^16.
constexpr int64_t kMaxNarrowWidth = 65535 / 255;

// Finds the multiply-and-shift that divides every reachable sum exactly. The quotient is
// monotone in the sum, so checking both ends of every quotient step checks all sums.
std::optional<Divisor> FindDivisor(int64_t width) {
  if (width > kMaxNarrowWidth) return std::nullopt;
  for (int shift = 0; shift < 16; ++shift) {
    const uint64_t mul = ((uint64_t{1} << (16 + shift)) + width - 1) / width;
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

void BoxBlurGeneric(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses) {
  runBoxPasses<GenericKernel>(src, dst, boxPasses);
}

}  // namespace passes

std::array<int64_t, 3> BoxBlurRadii(double sigma) {
  constexpr int passCount = 3;
  const double ideal = std::sqrt(12 * sigma * sigma / passCount + 1);
  auto lower = static_cast<int64_t>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int64_t upper = lower + 2;
  const double lw = static_cast<double>(lower);
  const double mIdeal =
      (12 * sigma * sigma - passCount * lw * lw - 4 * passCount * lw - 3 * passCount) / (-4 * lw - 4);
  const auto m = static_cast<int64_t>(std::round(mIdeal));
  std::array<int64_t, 3> radii{};
  for (int i = 0; i < passCount; ++i) radii[i] = (i < m ? lower : upper) / 2;
  return radii;
}

namespace {

QImage blurBytes(const QImage& src, double sigma) {
  const auto radii = BoxBlurRadii(sigma);
  if (radii[0] <= 0 && radii[1] <= 0 && radii[2] <= 0) return copyBytes(src);
  QImage out(src.size(), src.format());
  if (out.isNull()) return out;
  boxBlur(constPlaneOf(src), planeOf(out), radii);
  return out;
}

}  // namespace

QImage BlurImage(const QImage& src, double sigma) {
  if (sigma <= 0) return src;
  if (!blurredAsStored(src.format())) return blurBytes(toBlurrable(src), sigma);
  return blurBytes(src, sigma);
}

QImage PreBlurImage(const QImage& src, double sigma) {
  if (sigma <= 0) return toBlurrable(src);
  return BlurImage(src, sigma);
}

}  // namespace mirolt::glass
