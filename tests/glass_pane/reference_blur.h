/*
 * Blurs a four-channel image with a series of box filters. For each radius from BoxBlurRadii a
 * horizontal pass writes into a second image and a vertical pass writes back into the first. Both
 * passes keep one running sum per channel and repeat the edge pixel beyond the border.
 */
#pragma once

// The blur written as plainly as possible: one pixel at a time, the vertical pass walking down
// each column. The fast passes must match it byte for byte; the blur benchmark times it too.

#include <QImage>
#include <cstdint>

#include "ui/glass_pane/blur.h"

namespace mirolt::glass::test {

inline int64_t clampInt(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

inline void referenceBoxH(const QImage& src, QImage& dst, int64_t radius) {
  const int64_t w = src.width();
  const auto diam = static_cast<uint32_t>(2 * radius + 1);
  for (int y = 0; y < src.height(); ++y) {
    const uchar* in = src.constScanLine(y);
    uchar* out = dst.scanLine(y);
    uint32_t sum[4] = {};
    for (int64_t k = -radius; k <= radius; ++k) {
      for (int c = 0; c < 4; ++c) sum[c] += in[4 * clampInt(k, 0, w - 1) + c];
    }
    // With radius 1 and channel values 10, 20, 40, the first sum is 10 + 10 + 20 = 40 and gives
    // 13; adding 40 and dropping the repeated 10 makes 70, which gives 23. The division truncates.
    for (int64_t x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) out[4 * x + c] = static_cast<uchar>(sum[c] / diam);
      const int64_t add = clampInt(x + radius + 1, 0, w - 1);
      const int64_t rem = clampInt(x - radius, 0, w - 1);
      for (int c = 0; c < 4; ++c) sum[c] = sum[c] + in[4 * add + c] - in[4 * rem + c];
    }
  }
}

inline void referenceBoxV(const QImage& src, QImage& dst, int64_t radius) {
  const int64_t h = src.height();
  const auto diam = static_cast<uint32_t>(2 * radius + 1);
  const uchar* in = src.constBits();
  uchar* out = dst.bits();
  const int64_t inStride = src.bytesPerLine();
  const int64_t outStride = dst.bytesPerLine();
  for (int64_t x = 0; x < src.width(); ++x) {
    uint32_t sum[4] = {};
    for (int64_t k = -radius; k <= radius; ++k) {
      for (int c = 0; c < 4; ++c) sum[c] += in[clampInt(k, 0, h - 1) * inStride + 4 * x + c];
    }
    for (int64_t y = 0; y < h; ++y) {
      for (int c = 0; c < 4; ++c) out[y * outStride + 4 * x + c] = static_cast<uchar>(sum[c] / diam);
      const uchar* add = in + clampInt(y + radius + 1, 0, h - 1) * inStride + 4 * x;
      const uchar* rem = in + clampInt(y - radius, 0, h - 1) * inStride + 4 * x;
      for (int c = 0; c < 4; ++c) sum[c] = sum[c] + add[c] - rem[c];
    }
  }
}

inline QImage referenceBlur(const QImage& src, double sigma) {
  // The passes step four bytes per pixel, so src must have a 32-bit format.
  QImage a = src.copy();
  QImage b(a.size(), QImage::Format_RGBA8888);
  for (const int64_t radius : BoxBlurRadii(sigma)) {
    // Skipping both passes keeps the current picture in a; b only holds the half-finished step.
    if (radius <= 0) continue;
    referenceBoxH(a, b, radius);
    referenceBoxV(b, a, radius);
  }
  return a;
}

}  // namespace mirolt::glass::test
