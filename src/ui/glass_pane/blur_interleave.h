#pragma once

// Internal to the SIMD blur passes: moving four image rows into and out of a row-interleaved
// buffer in which position x holds the four rows' pixels x side by side (16 bytes). The
// horizontal pass slides along such a buffer and so advances four rows with each vector operation.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace mirolt::glass::passes {
namespace {

// Transposes a 4 x 4 block of 32-bit pixels held in four registers.
inline void transpose4x4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i ab0 = _mm_unpacklo_epi32(a, b);
  const __m128i ab1 = _mm_unpackhi_epi32(a, b);
  const __m128i cd0 = _mm_unpacklo_epi32(c, d);
  const __m128i cd1 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(ab0, cd0);
  b = _mm_unpackhi_epi64(ab0, cd0);
  c = _mm_unpacklo_epi64(ab1, cd1);
  d = _mm_unpackhi_epi64(ab1, cd1);
}

// Pixels 0 .. width-1 of four rows into buf, position x at buf + x * step.
inline void interleaveRows(const uint8_t* const rows[4], int64_t width, uint8_t* buf, int64_t step) {
  // Local copies: the stores below could alias the pointer array as far as the compiler knows.
  const uint8_t* const r0 = rows[0];
  const uint8_t* const r1 = rows[1];
  const uint8_t* const r2 = rows[2];
  const uint8_t* const r3 = rows[3];
  int64_t x = 0;
  for (; x + 4 <= width; x += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 4 * x));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 4 * x));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r2 + 4 * x));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r3 + 4 * x));
    transpose4x4(a, b, c, d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + (x + 0) * step), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + (x + 1) * step), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + (x + 2) * step), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + (x + 3) * step), d);
  }
  for (; x < width; ++x) {
    for (int i = 0; i < 4; ++i) std::memcpy(buf + x * step + 4 * i, rows[i] + 4 * x, 4);
  }
}

// The inverse of interleaveRows.
inline void deinterleaveRows(const uint8_t* buf, int64_t step, int64_t width, uint8_t* const rows[4]) {
  uint8_t* const r0 = rows[0];
  uint8_t* const r1 = rows[1];
  uint8_t* const r2 = rows[2];
  uint8_t* const r3 = rows[3];
  int64_t x = 0;
  for (; x + 4 <= width; x += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + (x + 0) * step));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + (x + 1) * step));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + (x + 2) * step));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + (x + 3) * step));
    transpose4x4(a, b, c, d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r0 + 4 * x), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r1 + 4 * x), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r2 + 4 * x), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r3 + 4 * x), d);
  }
  for (; x < width; ++x) {
    for (int i = 0; i < 4; ++i) std::memcpy(rows[i] + 4 * x, buf + x * step + 4 * i, 4);
  }
}

// Interleaves `groups` sets of four rows side by side into a buffer of positions
// -radius .. width + radius, repeating the edge pixels outward (the first repeat of the right
// edge, at position width + radius, is a spare read by the last slide step and never used).
inline void fillPaddedBuffer(const uint8_t* const* rows, int groups, int64_t width, int64_t radius,
                             uint8_t* buf, int64_t step) {
  for (int g = 0; g < groups; ++g) interleaveRows(rows + 4 * g, width, buf + radius * step + 16 * g, step);
  for (int64_t p = 0; p < radius; ++p) std::memcpy(buf + p * step, buf + radius * step, step);
  const uint8_t* right = buf + (radius + width - 1) * step;
  for (int64_t p = radius + width; p <= width + 2 * radius; ++p) std::memcpy(buf + p * step, right, step);
}

// Walks the cache lines of a group's source rows, one per call, so that the horizontal slide,
// which works from its own buffers, also brings the next group's rows into the cache. Null rows
// mean nothing to fetch.
class RowPrefetcher {
 public:
  RowPrefetcher(const uint8_t* const* rows, int64_t rowCount, int64_t rowBytes)
      : rows_(rows), rowCount_(rowCount), rowBytes_(rowBytes) {}

  void Next() {
    if (rows_ == nullptr || row_ >= rowCount_) return;
    _mm_prefetch(reinterpret_cast<const char*>(rows_[row_] + offset_), _MM_HINT_T0);
    offset_ += kLine;
    if (offset_ >= rowBytes_) {
      offset_ = 0;
      ++row_;
    }
  }

 private:
  static constexpr int64_t kLine = 64;
  const uint8_t* const* rows_;
  int64_t rowCount_;
  int64_t rowBytes_;
  int64_t row_ = 0;
  int64_t offset_ = 0;
};

}  // namespace
}  // namespace mirolt::glass::passes
