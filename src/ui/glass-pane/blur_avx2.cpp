// AVX2 version of the box pass, chosen at run time when the processor has AVX2. Only the
// functions marked MIROLT_AVX2 use AVX2 instructions; the file is compiled for the baseline like
// every other.

#include "ui/glass-pane/blur_interleave.h"
#include "ui/glass-pane/blur_pass_driver.h"
#include "ui/glass-pane/blur_passes.h"

#include <immintrin.h>

#include <vector>

#define MIROLT_AVX2 __attribute__((target("avx2")))

namespace mirolt::glass::passes {

namespace {

MIROLT_AVX2 inline __m256i load256(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

MIROLT_AVX2 inline void store256(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// 16 bytes widened to 16 lanes of 16 bits.
MIROLT_AVX2 inline __m256i widen(const uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Packs two vectors of 16 sums into 32 bytes in order; the per-lane pack interleaves 64-bit
// quarters, which the permute puts back.
MIROLT_AVX2 inline __m256i packInOrder(__m256i lo, __m256i hi) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
}

class Avx2Kernel {
 public:
  // Two groups of four interleaved rows side by side: 32 bytes per position.
  static constexpr int64_t kGroupRows = 8;

  explicit Avx2Kernel(Divisor div) : div_(div) {}

  MIROLT_AVX2 void HorizontalGroup(const uint8_t* const* srcRows, uint8_t* const* dstRows, const uint8_t* const* nextRows, int64_t width,
                                   int64_t radius) {
    const int64_t padded = width + 2 * radius + 1;
    in_.resize(padded * kStep);
    out_.resize(width * kStep);
    fillPaddedBuffer(srcRows, 2, width, radius, in_.data(), kStep);

    const __m256i mul = _mm256_set1_epi16(static_cast<short>(div_.mul));
    const __m128i shift = _mm_cvtsi32_si128(div_.shift);
    const uint8_t* p = in_.data();
    __m256i lo = _mm256_setzero_si256();
    __m256i hi = _mm256_setzero_si256();
    for (int64_t k = 0; k <= 2 * radius; ++k) {
      lo = _mm256_add_epi16(lo, widen(p + k * kStep));
      hi = _mm256_add_epi16(hi, widen(p + k * kStep + 16));
    }
    const uint8_t* addPtr = p + (2 * radius + 1) * kStep;
    uint8_t* o = out_.data();
    RowPrefetcher prefetch(nextRows, kGroupRows, 4 * width);
    for (int64_t x = 0; x < width; ++x) {
      prefetch.Next();
      store256(o + x * kStep, packInOrder(divide(lo, mul, shift), divide(hi, mul, shift)));
      const uint8_t* a = addPtr + x * kStep;
      const uint8_t* r = p + x * kStep;
      lo = _mm256_add_epi16(lo, _mm256_sub_epi16(widen(a), widen(r)));
      hi = _mm256_add_epi16(hi, _mm256_sub_epi16(widen(a + 16), widen(r + 16)));
    }
    deinterleaveRows(out_.data(), kStep, width, dstRows);
    deinterleaveRows(out_.data() + 16, kStep, width, dstRows + 4);
  }

  void ResetSums(int64_t rowBytes) { sums_.assign(rowBytes, 0); }

  void AddRow(const uint8_t* row) {
    uint16_t* s = sums_.data();
    for (size_t i = 0; i < sums_.size(); ++i) s[i] = static_cast<uint16_t>(s[i] + row[i]);
  }

  MIROLT_AVX2 void VerticalRow(const uint8_t* add, const uint8_t* rem, uint8_t* out) {
    const int64_t rowBytes = static_cast<int64_t>(sums_.size());
    const int64_t vecBytes = rowBytes & ~int64_t{31};
    const __m256i mul = _mm256_set1_epi16(static_cast<short>(div_.mul));
    const __m128i shift = _mm_cvtsi32_si128(div_.shift);
    uint16_t* s = sums_.data();
    for (int64_t i = 0; i < vecBytes; i += 32) {
      __m256i lo = load256(s + i);
      __m256i hi = load256(s + i + 16);
      store256(out + i, packInOrder(divide(lo, mul, shift), divide(hi, mul, shift)));
      lo = _mm256_add_epi16(lo, _mm256_sub_epi16(widen(add + i), widen(rem + i)));
      hi = _mm256_add_epi16(hi, _mm256_sub_epi16(widen(add + i + 16), widen(rem + i + 16)));
      store256(s + i, lo);
      store256(s + i + 16, hi);
    }
    for (int64_t i = vecBytes; i < rowBytes; ++i) {
      out[i] = static_cast<uint8_t>((uint32_t{s[i]} * div_.mul) >> (16 + div_.shift));
      s[i] = static_cast<uint16_t>(s[i] + add[i] - rem[i]);
    }
  }

 private:
  static constexpr int64_t kStep = 4 * kGroupRows;

  MIROLT_AVX2 static __m256i divide(__m256i sums, __m256i mul, __m128i shift) {
    return _mm256_srl_epi16(_mm256_mulhi_epu16(sums, mul), shift);
  }

  Divisor div_;
  std::vector<uint8_t> in_;
  std::vector<uint8_t> out_;
  std::vector<uint16_t> sums_;
};

}  // namespace

void BoxBlurPassAvx2(ConstPlane src, Plane dst, int64_t radius, Divisor div) {
  Avx2Kernel kernel(div);
  runBoxPass(src, dst, radius, kernel);
}

}  // namespace mirolt::glass::passes
