/*
 * Box blur with 16-bit running sums in SSE2 registers, run by the shared pass driver as its
 * kernel. For each pass HorizontalGroup fills ring rows four at a time, ResetSums and one AddRow
 * per window row prime the column sums, and VerticalRow then emits one output row per call. The
 * sums carry over between calls, so that order matters. With no VerticalRows2 here, the driver
 * moves down one row at a time.
 */
#include <emmintrin.h>

#include <vector>

#include "ui/glass_pane/blur_interleave.h"
#include "ui/glass_pane/blur_pass_driver.h"
#include "ui/glass_pane/blur_passes.h"

namespace mirolt::glass::passes {

namespace {

class Sse2Kernel {
 public:
  static constexpr int64_t kGroupRows = 4;

  // A multiplier above 32767 turns negative as a short but keeps its bits, which divide() reads as
  // unsigned.
  explicit Sse2Kernel(const BoxPass& pass)
      : div_(pass.div),
        mul_(_mm_set1_epi16(static_cast<short>(pass.div.mul))),
        shift_(_mm_cvtsi32_si128(pass.div.shift)) {}

  // The rows are interleaved into a padded buffer, the window slides over it with 16-bit sums for
  // all four rows at once, and the results are spread back over the destination rows.
  void HorizontalGroup(const uint8_t* const* srcRows, uint8_t* const* dstRows, const uint8_t* const* nextRows,
                       int64_t width, int64_t radius) {
    const int64_t padded = width + 2 * radius + 1;
    in_.resize(padded * kStep);
    out_.resize(width * kStep);
    fillPaddedBuffer(srcRows, 1, width, radius, in_.data(), kStep);

    const uint8_t* p = in_.data();
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = zero;
    __m128i hi = zero;
    for (int64_t k = 0; k <= 2 * radius; ++k) {
      const __m128i v = load(p + k * kStep);
      lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(v, zero));
      hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(v, zero));
    }
    // With radius 2, the sum for x = 0 covers buffer positions 0 to 4; then position 5 enters and
    // 0 leaves.
    const uint8_t* addPtr = p + (2 * radius + 1) * kStep;
    uint8_t* o = out_.data();
    RowPrefetcher prefetch(nextRows, kGroupRows, 4 * width);
    for (int64_t x = 0; x < width; ++x) {
      prefetch.Next();
      store(o + x * kStep, _mm_packus_epi16(divide(lo), divide(hi)));
      const __m128i add = load(addPtr + x * kStep);
      const __m128i rem = load(p + x * kStep);
      // The difference may wrap below zero, but addition modulo 65536 still lands on the true sum,
      // which fits 16 bits for widths that have a Divisor.
      lo = _mm_add_epi16(lo, _mm_sub_epi16(_mm_unpacklo_epi8(add, zero), _mm_unpacklo_epi8(rem, zero)));
      hi = _mm_add_epi16(hi, _mm_sub_epi16(_mm_unpackhi_epi8(add, zero), _mm_unpackhi_epi8(rem, zero)));
    }
    deinterleaveRows(out_.data(), kStep, width, dstRows);
  }

  void ResetSums(int64_t rowBytes) { sums_.assign(rowBytes, 0); }

  void AddRow(const uint8_t* row) {
    uint16_t* s = sums_.data();
    for (size_t i = 0; i < sums_.size(); ++i) s[i] = static_cast<uint16_t>(s[i] + row[i]);
  }

  // Output is taken before the sums slide, so on entry they must already be centred on this row.
  void VerticalRow(const uint8_t* add, const uint8_t* rem, uint8_t* out) {
    const int64_t rowBytes = static_cast<int64_t>(sums_.size());
    const int64_t vecBytes = rowBytes & ~int64_t{15};
    uint16_t* s = sums_.data();
    const __m128i zero = _mm_setzero_si128();
    for (int64_t i = 0; i < vecBytes; i += 16) {
      __m128i lo = load(s + i);
      __m128i hi = load(s + i + 8);
      store(out + i, _mm_packus_epi16(divide(lo), divide(hi)));
      const __m128i a = load(add + i);
      const __m128i r = load(rem + i);
      lo = _mm_add_epi16(lo, _mm_sub_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(r, zero)));
      hi = _mm_add_epi16(hi, _mm_sub_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(r, zero)));
      store(s + i, lo);
      store(s + i + 8, hi);
    }
    // The tail uses the same arithmetic: 10 pixels make 40 bytes, 32 done in vectors and 8 here.
    for (int64_t i = vecBytes; i < rowBytes; ++i) {
      out[i] = static_cast<uint8_t>((uint32_t{s[i]} * div_.mul) >> (16 + div_.shift));
      s[i] = static_cast<uint16_t>(s[i] + add[i] - rem[i]);
    }
  }

 private:
  static constexpr int64_t kStep = 4 * kGroupRows;  // bytes per interleaved position

  static __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  static void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
  // Rounds down: with mul 21846 and shift 0, a width-3 sum of 765 gives 255 and 764 gives 254.
  __m128i divide(__m128i sums) const { return _mm_srl_epi16(_mm_mulhi_epu16(sums, mul_), shift_); }

  Divisor div_;
  __m128i mul_;
  __m128i shift_;
  std::vector<uint8_t> in_;
  std::vector<uint8_t> out_;
  std::vector<uint16_t> sums_;
};

}  // namespace

void BoxBlurSse2(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses) {
  runBoxPasses<Sse2Kernel>(src, dst, boxPasses);
}

}  // namespace mirolt::glass::passes
