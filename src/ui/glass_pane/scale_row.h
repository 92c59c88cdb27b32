#pragma once

// Internal to cropScaleInto: nearest-neighbour sampling of one row through a column map that is
// built once per call and used for every row.

#include <cstdint>

namespace mirolt::glass::scale {

// Eight destination pixels taken from the source pixels base + offsets[i] (offsets below 16).
struct Block {
  alignas(32) int32_t offsets[8];
  int32_t base;
};

#if defined(__x86_64__) || defined(_M_X64)
#define MIROLT_SCALE_X86 1
bool HasAvx2();
// Writes 8 pixels per block. With `wide` the offsets reach up to 15 and 16 source pixels are read
// from each base, otherwise they stay below 8 and 8 pixels are read; the caller keeps those reads
// inside the row.
void ScaleRowAvx2(const uint8_t* srcRow, uint8_t* dstRow, const Block* blocks, int64_t blockCount, bool wide);
#endif

}  // namespace mirolt::glass::scale
