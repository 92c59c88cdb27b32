#include <immintrin.h>

#include "ui/glass_pane/scale_row.h"

namespace mirolt::glass::scale {

bool HasAvx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
}

// Each block loads the source pixels it spans and permutes them into place; a wide block permutes
// two loads with the same offsets (the permute uses their low three bits) and picks the second
// where the offset is 8 or more.
__attribute__((target("avx2"))) void ScaleRowAvx2(const uint8_t* srcRow, uint8_t* dstRow, const Block* blocks,
                                                  int64_t blockCount, bool wide) {
  const __m256i seven = _mm256_set1_epi32(7);
  for (int64_t b = 0; b < blockCount; ++b) {
    const Block& block = blocks[b];
    const __m256i offsets = _mm256_load_si256(reinterpret_cast<const __m256i*>(block.offsets));
    const uint8_t* in = srcRow + 4 * static_cast<int64_t>(block.base);
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    __m256i pixels = _mm256_permutevar8x32_epi32(first, offsets);
    if (wide) {
      const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32));
      pixels = _mm256_blendv_epi8(pixels, _mm256_permutevar8x32_epi32(second, offsets),
                                  _mm256_cmpgt_epi32(offsets, seven));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dstRow + 32 * b), pixels);
  }
}

}  // namespace mirolt::glass::scale
