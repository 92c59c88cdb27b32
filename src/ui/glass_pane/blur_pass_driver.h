#pragma once

// Internal to the blur: the loop shared by every version of the box passes. All passes run in one
// sweep down the image. Each pass keeps a ring of rows that its horizontal box has produced a few
// groups ahead of its vertical box, which slides down with one running sum per byte of a row and
// writes each finished row to the destination. A pass pulls its input rows from the pass before
// it (the first from the source), so the image is read once and written once whatever the number
// of passes, and the work can happen in place: a row is overwritten only after the pass that
// wrote it before has been consumed by its successor, row by row in order.
//
// A Kernel (constructed from the pass) supplies kGroupRows, HorizontalGroup(srcRows, dstRows,
// nextRows, width, radius) over that many rows (nextRows: the source rows of the following group,
// which a kernel may prefetch while it computes), ResetSums(rowBytes), AddRow(row) and
// VerticalRow(addRow, removeRow, outRow); optionally VerticalRows2 for two consecutive rows in one
// sweep over the sums.

#include <span>
#include <vector>

#include "ui/glass_pane/blur_passes.h"

namespace mirolt::glass::passes {
namespace {

template <typename Kernel>
class PassPipeline {
 public:
  PassPipeline(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses) : src_(src), dst_(dst) {
    stages_.reserve(boxPasses.size());
    for (const BoxPass& pass : boxPasses) {
      // The window (2 radius + 1 rows), the two rows the vertical box adds next and the group the
      // horizontal box may have produced beyond them.
      const int64_t ringRows = 2 * pass.radius + 3 + kGroup;
      stages_.push_back(Stage{Kernel(pass), pass.radius, ringRows,
                              std::vector<uint8_t>(ringRows * rowBytes()), 0, 0, false});
    }
  }

  void Run() {
    if (!stages_.empty()) ensureWritten(stages_.size() - 1, src_.height);
  }

 private:
  static constexpr int64_t kGroup = Kernel::kGroupRows;

  struct Stage {
    Kernel kernel;
    int64_t radius;
    int64_t ringRows;
    std::vector<uint8_t> ring;
    int64_t produced;  // rows of the ring filled by the horizontal box
    int64_t written;   // rows of the destination written by the vertical box
    bool started;
  };

  int64_t rowBytes() const { return 4 * src_.width; }
  int64_t clampRow(int64_t y) const { return y < 0 ? 0 : (y >= src_.height ? src_.height - 1 : y); }

  const uint8_t* inputRow(size_t k, int64_t y) const {
    return k == 0 ? src_.bits + y * src_.stride : dst_.bits + y * dst_.stride;
  }

  uint8_t* slot(Stage& s, int64_t y) { return s.ring.data() + (clampRow(y) % s.ringRows) * rowBytes(); }

  void produceUpTo(size_t k, int64_t rows) {
    Stage& s = stages_[k];
    rows = rows < src_.height ? rows : src_.height;
    while (s.produced < rows) {
      const int64_t end = s.produced + kGroup < src_.height ? s.produced + kGroup : src_.height;
      if (k > 0) ensureWritten(k - 1, end);
      const uint8_t* srcRows[kGroup];
      const uint8_t* nextRows[kGroup];
      uint8_t* ringOut[kGroup];
      for (int64_t i = 0; i < kGroup; ++i) {
        const int64_t y = clampRow(s.produced + i);
        srcRows[i] = inputRow(k, y);
        nextRows[i] = inputRow(k, clampRow(s.produced + kGroup + i));
        ringOut[i] = slot(s, y);
      }
      // Only the first pass reads rows from memory; the others read what the pass before them has
      // just written, and the rows after those are not written yet.
      s.kernel.HorizontalGroup(srcRows, ringOut, k == 0 ? nextRows : nullptr, src_.width, s.radius);
      s.produced += kGroup;
    }
  }

  void ensureWritten(size_t k, int64_t rows) {
    Stage& s = stages_[k];
    if (!s.started) {
      s.started = true;
      s.kernel.ResetSums(rowBytes());
      produceUpTo(k, s.radius + 1);
      for (int64_t j = -s.radius; j <= s.radius; ++j) s.kernel.AddRow(slot(s, j));
    }
    const int64_t r = s.radius;
    while (s.written < rows) {
      const int64_t y = s.written;
      if constexpr (requires { &Kernel::VerticalRows2; }) {
        if (y + 1 < rows) {
          produceUpTo(k, y + r + 3);
          s.kernel.VerticalRows2(slot(s, y + r + 1), slot(s, y - r), slot(s, y + r + 2), slot(s, y + 1 - r),
                                 dst_.bits + y * dst_.stride, dst_.bits + (y + 1) * dst_.stride);
          s.written += 2;
          continue;
        }
      }
      produceUpTo(k, y + r + 2);
      s.kernel.VerticalRow(slot(s, y + r + 1), slot(s, y - r), dst_.bits + y * dst_.stride);
      ++s.written;
    }
  }

  ConstPlane src_;
  Plane dst_;
  std::vector<Stage> stages_;
};

template <typename Kernel>
void runBoxPasses(ConstPlane src, Plane dst, std::span<const BoxPass> boxPasses) {
  PassPipeline<Kernel> pipeline(src, dst, boxPasses);
  pipeline.Run();
}

}  // namespace
}  // namespace mirolt::glass::passes
