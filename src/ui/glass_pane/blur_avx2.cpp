// AVX2 version of the box pass, chosen at run time when the processor has AVX2. Only the
// functions marked MIROLT_AVX2 use AVX2 instructions; the file is compiled for the baseline like
// every other.

#include <immintrin.h>

#include <array>
#include <cstring>
#include <vector>

#include "ui/glass_pane/blur_interleave.h"
#include "ui/glass_pane/blur_pass_driver.h"
#include "ui/glass_pane/blur_passes.h"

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

// Transposes, in each 128-bit lane separately, a 4 x 4 block of 32-bit pixels.
MIROLT_AVX2 inline void transpose4x4Lanes(__m256i& a, __m256i& b, __m256i& c, __m256i& d) {
  const __m256i ab0 = _mm256_unpacklo_epi32(a, b);
  const __m256i ab1 = _mm256_unpackhi_epi32(a, b);
  const __m256i cd0 = _mm256_unpacklo_epi32(c, d);
  const __m256i cd1 = _mm256_unpackhi_epi32(c, d);
  a = _mm256_unpacklo_epi64(ab0, cd0);
  b = _mm256_unpackhi_epi64(ab0, cd0);
  c = _mm256_unpacklo_epi64(ab1, cd1);
  d = _mm256_unpackhi_epi64(ab1, cd1);
}

// 16 bytes of row `low` in the low lane and 16 of row `high` in the high lane.
MIROLT_AVX2 inline __m256i loadRowPair(const uint8_t* low, const uint8_t* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

MIROLT_AVX2 inline void storeRowPair(uint8_t* low, uint8_t* high, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(low), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(high), _mm256_extracti128_si256(v, 1));
}

// Pixels 0 .. width-1 of eight rows into buf, 32 bytes per position: rows 0-3, then rows 4-7.
// Pairing rows 0 and 4, 1 and 5, ... in the two lanes makes one lane-wise transpose produce whole
// positions.
MIROLT_AVX2 inline void interleave8(const uint8_t* const* rows, int64_t width, uint8_t* buf) {
  const uint8_t* r[8];
  for (int i = 0; i < 8; ++i) r[i] = rows[i];
  int64_t x = 0;
  for (; x + 4 <= width; x += 4) {
    __m256i a = loadRowPair(r[0] + 4 * x, r[4] + 4 * x);
    __m256i b = loadRowPair(r[1] + 4 * x, r[5] + 4 * x);
    __m256i c = loadRowPair(r[2] + 4 * x, r[6] + 4 * x);
    __m256i d = loadRowPair(r[3] + 4 * x, r[7] + 4 * x);
    transpose4x4Lanes(a, b, c, d);
    store256(buf + 32 * x, a);
    store256(buf + 32 * (x + 1), b);
    store256(buf + 32 * (x + 2), c);
    store256(buf + 32 * (x + 3), d);
  }
  for (; x < width; ++x) {
    for (int i = 0; i < 8; ++i) std::memcpy(buf + 32 * x + 4 * i, r[i] + 4 * x, 4);
  }
}

class Avx2Kernel {
 public:
  // Two groups of four interleaved rows side by side: 32 bytes per position. Sums of the vector
  // part of a row are kept in the unpack order described above.
  static constexpr int64_t kGroupRows = 8;

  explicit Avx2Kernel(const BoxPass& pass) : div_(pass.div) {}

  MIROLT_AVX2 void HorizontalGroup(const uint8_t* const* srcRows, uint8_t* const* dstRows,
                                   const uint8_t* const* nextRows, int64_t width, int64_t radius) {
    const int64_t padded = width + 2 * radius + 1;
    in_.resize(padded * kStep);
    uint8_t* buf = in_.data();
    interleave8(srcRows, width, buf + radius * kStep);
    for (int64_t p = 0; p < radius; ++p) std::memcpy(buf + p * kStep, buf + radius * kStep, kStep);
    for (int64_t p = radius + width; p < padded; ++p) {
      std::memcpy(buf + p * kStep, buf + (radius + width - 1) * kStep, kStep);
    }

    const __m256i mul = _mm256_set1_epi16(static_cast<short>(div_.mul));
    const __m128i shift = _mm_cvtsi32_si128(div_.shift);
    __m256i lo = _mm256_setzero_si256();
    __m256i hi = _mm256_setzero_si256();
    for (int64_t k = 0; k <= 2 * radius; ++k) accumulate(lo, hi, load256(buf + k * kStep));
    const uint8_t* addPtr = buf + (2 * radius + 1) * kStep;
    // The box at position x, then the slide to x + 1.
    auto step = [&](int64_t x) MIROLT_AVX2 {
      const __m256i box = _mm256_packus_epi16(divide(lo, mul, shift), divide(hi, mul, shift));
      __m256i dLo;
      __m256i dHi;
      difference(load256(addPtr + x * kStep), load256(buf + x * kStep), dLo, dHi);
      lo = _mm256_add_epi16(lo, dLo);
      hi = _mm256_add_epi16(hi, dHi);
      return box;
    };

    uint8_t* d[8];
    for (int i = 0; i < 8; ++i) d[i] = dstRows[i];
    RowPrefetcher prefetch(nextRows, kGroupRows, 4 * width);
    int64_t x = 0;
    // Four positions at a time, transposed back into four pixels of each row.
    for (; x + 4 <= width; x += 4) {
      prefetch.Next();  // two cache lines per four positions cover the next group's rows
      prefetch.Next();
      __m256i a = step(x);
      __m256i b = step(x + 1);
      __m256i c = step(x + 2);
      __m256i e = step(x + 3);
      transpose4x4Lanes(a, b, c, e);
      storeRowPair(d[0] + 4 * x, d[4] + 4 * x, a);
      storeRowPair(d[1] + 4 * x, d[5] + 4 * x, b);
      storeRowPair(d[2] + 4 * x, d[6] + 4 * x, c);
      storeRowPair(d[3] + 4 * x, d[7] + 4 * x, e);
    }
    for (; x < width; ++x) {
      alignas(32) uint8_t pixels[kStep];
      store256(pixels, step(x));
      for (int i = 0; i < 8; ++i) std::memcpy(d[i] + 4 * x, pixels + 4 * i, 4);
    }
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
    VerticalRows<1>({add}, {rem}, {out});
  }

  // Two rows per sweep halve the loads and stores of the sums.
  MIROLT_AVX2 void VerticalRows2(const uint8_t* add0, const uint8_t* rem0, const uint8_t* add1,
                                 const uint8_t* rem1, uint8_t* out0, uint8_t* out1) {
    VerticalRows<2>({add0, add1}, {rem0, rem1}, {out0, out1});
  }

 private:
  static constexpr int64_t kStep = 4 * kGroupRows;

  template <int kRows>
  MIROLT_AVX2 void VerticalRows(std::array<const uint8_t*, kRows> add, std::array<const uint8_t*, kRows> rem,
                                std::array<uint8_t*, kRows> out) {
    const int64_t rowBytes = static_cast<int64_t>(sums_.size());
    const int64_t vecBytes = rowBytes & ~int64_t{31};
    const __m256i mul = _mm256_set1_epi16(static_cast<short>(div_.mul));
    const __m128i shift = _mm_cvtsi32_si128(div_.shift);
    uint16_t* s = sums_.data();
    for (int64_t i = 0; i < vecBytes; i += 32) {
      __m256i lo = load256(s + i);
      __m256i hi = load256(s + i + 16);
      for (int row = 0; row < kRows; ++row) {
        store256(out[row] + i, _mm256_packus_epi16(divide(lo, mul, shift), divide(hi, mul, shift)));
        __m256i dLo;
        __m256i dHi;
        difference(load256(add[row] + i), load256(rem[row] + i), dLo, dHi);
        lo = _mm256_add_epi16(lo, dLo);
        hi = _mm256_add_epi16(hi, dHi);
      }
      store256(s + i, lo);
      store256(s + i + 16, hi);
    }
    for (int64_t i = vecBytes; i < rowBytes; ++i) {
      for (int row = 0; row < kRows; ++row) {
        out[row][i] = static_cast<uint8_t>((uint32_t{s[i]} * div_.mul) >> (16 + div_.shift));
        s[i] = static_cast<uint16_t>(s[i] + add[row][i] - rem[row][i]);
      }
    }
  }

  MIROLT_AVX2 static __m256i divide(__m256i sums, __m256i mul, __m128i shift) {
    return _mm256_srl_epi16(_mm256_mulhi_epu16(sums, mul), shift);
  }

  Divisor div_;
  std::vector<uint8_t> in_;
  std::vector<uint16_t> sums_;
};

}  // namespace

void BoxBlurAvx2(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses) {
  runBoxPasses<Avx2Kernel>(src, dst, boxPasses);
}

}  // namespace mirolt::glass::passes
