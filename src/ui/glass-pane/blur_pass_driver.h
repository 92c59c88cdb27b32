#pragma once

// Internal to the blur: the loop shared by every version of a box pass. The horizontal pass
// fills a ring of rows a few groups ahead of the vertical pass, which sweeps down the image with
// one running sum per byte of a row and writes each finished row to the destination. Only the
// ring (2 radius + 2 + group rows) is held in between, so the pass reads its source once, writes
// its destination once, and can work in place: a destination row is written only after every
// source row it depends on has gone through the horizontal pass.
//
// A Kernel supplies kGroupRows, HorizontalGroup(srcRows, dstRows, nextRows, width, radius) over
// that many rows (nextRows: the source rows of the following group, which a kernel may prefetch
// while it computes), ResetSums(rowBytes), AddRow(row) and VerticalRow(addRow, removeRow, outRow).

#include "ui/glass-pane/blur_passes.h"

#include <vector>

namespace mirolt::glass::passes {
namespace {

template <typename Kernel>
void runBoxPass(ConstPlane src, Plane dst, int64_t radius, Kernel& kernel) {
  constexpr int64_t kGroup = Kernel::kGroupRows;
  const int64_t height = src.height;
  const int64_t last = height - 1;
  const int64_t rowBytes = 4 * src.width;
  const int64_t ringRows = 2 * radius + 2 + kGroup;
  std::vector<uint8_t> ring(ringRows * rowBytes);
  auto clampRow = [last](int64_t y) { return y < 0 ? 0 : (y > last ? last : y); };
  auto slot = [&](int64_t y) { return ring.data() + (clampRow(y) % ringRows) * rowBytes; };

  int64_t produced = 0;
  auto produceUpTo = [&](int64_t rows) {
    rows = rows < height ? rows : height;
    while (produced < rows) {
      const uint8_t* srcRows[kGroup];
      const uint8_t* nextRows[kGroup];
      uint8_t* ringRowsOut[kGroup];
      for (int64_t i = 0; i < kGroup; ++i) {
        const int64_t y = clampRow(produced + i);
        srcRows[i] = src.bits + y * src.stride;
        nextRows[i] = src.bits + clampRow(produced + kGroup + i) * src.stride;
        ringRowsOut[i] = slot(y);
      }
      kernel.HorizontalGroup(srcRows, ringRowsOut, nextRows, src.width, radius);
      produced += kGroup;
    }
  };

  kernel.ResetSums(rowBytes);
  produceUpTo(radius + 1);
  for (int64_t k = -radius; k <= radius; ++k) kernel.AddRow(slot(k));
  for (int64_t y = 0; y < height; ++y) {
    produceUpTo(y + radius + 2);
    kernel.VerticalRow(slot(y + radius + 1), slot(y - radius), dst.bits + y * dst.stride);
  }
}

}  // namespace
}  // namespace mirolt::glass::passes
