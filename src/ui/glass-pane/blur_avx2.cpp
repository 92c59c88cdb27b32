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

// The running sums of 32 bytes live in two vectors of 16-bit lanes in the order the byte unpacks
// give: `lo` holds bytes 0-7 and 16-23, `hi` bytes 8-15 and 24-31. Packing them back restores the
// byte order, so no lane permutes are needed anywhere.

// add - remove for 32 bytes, as 16-bit differences in the unpack order.
MIROLT_AVX2 inline void difference(__m256i add, __m256i remove, __m256i& lo, __m256i& hi) {
  const __m256i plusMinus = _mm256_set1_epi16(static_cast<short>(0xFF01));  // bytes +1, -1
  lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(add, remove), plusMinus);
  hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(add, remove), plusMinus);
}

MIROLT_AVX2 inline void accumulate(__m256i& lo, __m256i& hi, __m256i bytes) {
  const __m256i zero = _mm256_setzero_si256();
  lo = _mm256_add_epi16(lo, _mm256_unpacklo_epi8(bytes, zero));
  hi = _mm256_add_epi16(hi, _mm256_unpackhi_epi8(bytes, zero));
}

class Avx2Kernel {
 public:
  // Two groups of four interleaved rows side by side: 32 bytes per position. Sums of the vector
  // part of a row are kept in the unpack order described above.
  static constexpr int64_t kGroupRows = 8;

  explicit Avx2Kernel(const PassSpec& spec) : div_(spec.div) {}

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
    for (int64_t k = 0; k <= 2 * radius; ++k) accumulate(lo, hi, load256(p + k * kStep));
    const uint8_t* addPtr = p + (2 * radius + 1) * kStep;
    uint8_t* o = out_.data();
    RowPrefetcher prefetch(nextRows, kGroupRows, 4 * width);
    for (int64_t x = 0; x < width; ++x) {
      prefetch.Next();
      store256(o + x * kStep, _mm256_packus_epi16(divide(lo, mul, shift), divide(hi, mul, shift)));
      __m256i dLo;
      __m256i dHi;
      difference(load256(addPtr + x * kStep), load256(p + x * kStep), dLo, dHi);
      lo = _mm256_add_epi16(lo, dLo);
      hi = _mm256_add_epi16(hi, dHi);
    }
    deinterleaveRows(out_.data(), kStep, width, dstRows);
    deinterleaveRows(out_.data() + 16, kStep, width, dstRows + 4);
  }

  void ResetSums(int64_t rowBytes) { sums_.assign(rowBytes, 0); }

  MIROLT_AVX2 void AddRow(const uint8_t* row) {
    const int64_t rowBytes = static_cast<int64_t>(sums_.size());
    const int64_t vecBytes = rowBytes & ~int64_t{31};
    uint16_t* s = sums_.data();
    for (int64_t i = 0; i < vecBytes; i += 32) {
      __m256i lo = load256(s + i);
      __m256i hi = load256(s + i + 16);
      accumulate(lo, hi, load256(row + i));
      store256(s + i, lo);
      store256(s + i + 16, hi);
    }
    for (int64_t i = vecBytes; i < rowBytes; ++i) s[i] = static_cast<uint16_t>(s[i] + row[i]);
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
      store256(out + i, _mm256_packus_epi16(divide(lo, mul, shift), divide(hi, mul, shift)));
      __m256i dLo;
      __m256i dHi;
      difference(load256(add + i), load256(rem + i), dLo, dHi);
      lo = _mm256_add_epi16(lo, dLo);
      hi = _mm256_add_epi16(hi, dHi);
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

void BoxBlurAvx2(ConstPlane src, Plane dst, std::span<const PassSpec> specs) {
  runBoxPasses<Avx2Kernel>(src, dst, specs);
}

}  // namespace mirolt::glass::passes
