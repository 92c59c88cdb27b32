#include "ui/glass_pane/glass_image.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ui/canvas/shapes.h"
#include "ui/glass_pane/blur.h"
#include "ui/glass_pane/scale_row.h"

namespace mirolt::glass {

namespace {

// The part of the photograph (in its pixels) that the background widget shows over its area.
QRectF shownSourceRect(const QSizeF& photo, const QSizeF& area, BackgroundFill fill) {
  if (fill == BackgroundFill::Stretch) return QRectF(QPointF(0, 0), photo);
  return canvas::CoveredPart(photo, area);
}

// An opaque source is cropped into the premultiplied format with the same bytes, so that the
// pane can cut its rounded corners into the crop and paint it as it is.
QImage::Format croppedFormat(QImage::Format source) {
  return source == QImage::Format_RGB32 ? QImage::Format_ARGB32_Premultiplied : source;
}

bool insideRoundedRect(double x, double y, double w, double h, double r) {
  const bool cornerColumn = x < r || x >= w - r;
  const bool cornerRow = y < r || y >= h - r;
  if (!cornerColumn || !cornerRow) return true;
  const double cx = x >= w - r ? w - r : r;
  const double cy = y >= h - r ? h - r : r;
  return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) <= r;
}

// Each byte of a premultiplied pixel scaled by coverage / 255, rounded as the painter's own
// compositing rounds, so the cut corners match a shape filled by the painter.
uint32_t scaledByCoverage(uint32_t pixel, uint32_t coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t t = ((pixel >> shift) & 0xFF) * coverage;
    out |= (((t + (t >> 8) + 0x80) >> 8) & 0xFF) << shift;
  }
  return out;
}

// The leading destination columns grouped in blocks of eight for the vector row sampler: as many
// blocks as keep their source reads inside the row, none when the processor lacks AVX2 or a
// block spans more than 16 source pixels (strong downscales).
struct ColumnBlocks {
  std::vector<scale::Block> blocks;
  int64_t count = 0;
  bool wide = false;
};

const ColumnBlocks& columnBlocks(const std::vector<int32_t>& columns, int64_t srcWidth) {
  thread_local ColumnBlocks result;
  result.count = 0;
  result.wide = false;
#if defined(MIROLT_SCALE_X86)
  if (!scale::HasAvx2()) return result;
  const int64_t blockCount = static_cast<int64_t>(columns.size()) / 8;
  result.blocks.resize(blockCount);
  int32_t maxOffset = 0;
  for (int64_t b = 0; b < blockCount; ++b) {
    scale::Block& block = result.blocks[b];
    block.base = columns[8 * b];
    for (int i = 0; i < 8; ++i) block.offsets[i] = columns[8 * b + i] - block.base;
    maxOffset = std::max(maxOffset, block.offsets[7]);
  }
  if (maxOffset >= 16) return result;
  result.wide = maxOffset >= 8;
  const int64_t span = result.wide ? 16 : 8;
  while (result.count < blockCount && result.blocks[result.count].base + span <= srcWidth) ++result.count;
#else
  (void)columns;
  (void)srcWidth;
#endif
  return result;
}


// The rounded shape's anti-aliased coverage as the painter rasterises it over the raster, kept for
// every pixel it does not cover whole. A pixel whose centre lies outside the rounded corner (of
// the radius as given, even past half the pane) is cut away entirely, so that the corners stay as
// crisp as the painter's own rounded clip. Only the bands along the edges, as deep as the
// corners, can be cut; they are rasterised on their own, which gives the same coverage as the
// whole shape (the shifts are whole pixels).
void rebuildCornerMask(int64_t w, int64_t h, float radius, const QSizeF& size, GlassScratch::CornerMask& mask) {
  const QPainterPath shape = canvas::RoundedInsetPath(QRectF(QPointF(0, 0), size), radius);
  const double pixelRadius = radius * static_cast<double>(w) / size.width();
  const int64_t depth = static_cast<int64_t>(std::ceil(pixelRadius)) + 2;
  mask = {w, h, radius, size, {}};
  auto collect = [&](const QRect& band) {
    if (band.isEmpty()) return;
    QImage coverage(band.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
      QPainter painter(&coverage);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(-band.x(), -band.y());
      painter.scale(static_cast<qreal>(w) / size.width(), static_cast<qreal>(h) / size.height());
      painter.fillPath(shape, Qt::black);
    }
    for (int by = 0; by < band.height(); ++by) {
      const uchar* row = coverage.constScanLine(by);
      const int64_t y = band.y() + by;
      for (int bx = 0; bx < band.width(); ++bx) {
        const int64_t x = band.x() + bx;
        const bool inside =
            insideRoundedRect(x + 0.5, y + 0.5, static_cast<double>(w), static_cast<double>(h), pixelRadius);
        const uint32_t covered = inside ? row[bx] : 0;
        if (covered != 0xFF) mask.pixels.push_back({y * w + x, covered});
      }
    }
  };
  // Top and bottom bands run the full width, the side bands fill in between; none overlap.
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  const int top = static_cast<int>(std::min(depth, h));
  const int bottom = std::max(top, height - static_cast<int>(depth));
  const int left = static_cast<int>(std::min(depth, w));
  const int right = std::max(left, width - static_cast<int>(depth));
  collect(QRect(0, 0, width, top));
  collect(QRect(0, bottom, width, height - bottom));
  collect(QRect(0, top, left, bottom - top));
  collect(QRect(right, top, width - right, bottom - top));
}

void cutCorners(QImage& img, float radius, const QSizeF& size, GlassScratch::CornerMask& mask) {
  const int64_t w = img.width();
  const int64_t h = img.height();
  if (w != mask.w || h != mask.h || radius != mask.radius || size != mask.size) {
    rebuildCornerMask(w, h, radius, size, mask);
  }
  auto* pixels = reinterpret_cast<uint32_t*>(img.bits());
  for (const auto& [offset, coverage] : mask.pixels) {
    pixels[offset] = scaledByCoverage(pixels[offset], coverage);
  }
}

const QImage& preBlurredPhoto(const GlassInput& input) {
  if (input.preBlurred.isNull() && input.pendingPreBlurred.valid()) return input.pendingPreBlurred.get();
  return input.preBlurred;
}

}  // namespace

QImage cropScaleInto(const QImage& src, int64_t srcX0, int64_t srcY0, int64_t cropW, int64_t cropH,
                     QImage dst, int64_t dstW, int64_t dstH) {
  const QImage::Format format = croppedFormat(src.format());
  if (dst.width() != dstW || dst.height() != dstH || dst.format() != format) {
    dst = QImage(static_cast<int>(dstW), static_cast<int>(dstH), format);
  }
  if (dstW <= 0 || dstH <= 0 || src.isNull()) return dst;

  const uchar* in = src.constBits();
  const int64_t inStride = src.bytesPerLine();
  const int64_t lastRow = src.height() - 1;
  const int64_t lastCol = src.width() - 1;
  uchar* out = dst.bits();
  const int64_t outStride = dst.bytesPerLine();

  if (cropW == dstW && cropH == dstH) {
    for (int64_t y = 0; y < dstH; ++y) {
      const int64_t sy = std::clamp<int64_t>(srcY0 + y, 0, lastRow);
      std::memcpy(out + y * outStride, in + sy * inStride + 4 * srcX0, 4 * dstW);
    }
    return dst;
  }

  // Nearest neighbour: column x samples srcX0 + cropW * x / dstW, stepped incrementally (whole
  // part plus a carried remainder) into a column map that serves every row. A row that samples
  // the same source row as the one above is copied whole.
  thread_local std::vector<int32_t> columns;
  columns.resize(dstW);
  const int64_t stepWhole = cropW / dstW;
  const int64_t stepRem = cropW % dstW;
  int64_t sx = srcX0;
  int64_t frac = 0;
  for (int64_t x = 0; x < dstW; ++x) {
    columns[x] = static_cast<int32_t>(std::clamp<int64_t>(sx, 0, lastCol));
    sx += stepWhole;
    frac += stepRem;
    if (frac >= dstW) {
      frac -= dstW;
      ++sx;
    }
  }
  const ColumnBlocks& blocks = columnBlocks(columns, src.width());

  int64_t prevSy = -1;
  for (int64_t y = 0; y < dstH; ++y) {
    const int64_t sy = std::clamp<int64_t>(srcY0 + (cropH * y) / dstH, 0, lastRow);
    uchar* outRow = out + y * outStride;
    if (sy == prevSy) {
      std::memcpy(outRow, outRow - outStride, 4 * dstW);
      continue;
    }
    prevSy = sy;
    const uchar* inRow = in + sy * inStride;
    // The source rows are far apart in a large image; fetching the next one while this one is
    // sampled keeps the sampler from waiting on memory.
    if (y + 1 < dstH) {
      const int64_t nextSy = std::clamp<int64_t>(srcY0 + (cropH * (y + 1)) / dstH, 0, lastRow);
      const uchar* next = in + nextSy * inStride;
      for (int64_t offset = 4 * int64_t{columns.front()}; offset <= 4 * int64_t{columns.back()};
           offset += 64) {
        __builtin_prefetch(next + offset);
      }
    }
    int64_t x = 0;
#if defined(MIROLT_SCALE_X86)
    if (blocks.count > 0) {
      scale::ScaleRowAvx2(inRow, outRow, blocks.blocks.data(), blocks.count, blocks.wide);
      x = 8 * blocks.count;
    }
#endif
    for (; x < dstW; ++x) std::memcpy(outRow + 4 * x, inRow + 4 * int64_t{columns[x]}, 4);
  }
  return dst;
}

GlassInput GlassInputOf(const GlassPaneConfig& cfg, const GlassPlace& place) {
  return {place,         cfg.PreBlurred,  cfg.PendingPreBlurred, cfg.Background,
          cfg.BlurSigma, cfg.CanvasFill, cfg.CornerRadius};
}

QImage MakeGlassImage(const GlassInput& input, GlassScratch& scratch) {
  const GlassPlace& place = input.place;
  const int64_t w = place.w;
  const int64_t h = place.h;
  if (w <= 0 || h <= 0) return QImage();
  const QSizeF bgSize = place.backgroundSize;
  if (bgSize.width() <= 0 || bgSize.height() <= 0) return QImage();
  const QImage& blurredOnce = preBlurredPhoto(input);
  const bool preBlurred = !blurredOnce.isNull();
  if (!preBlurred && input.background.isNull()) return QImage();
  const QImage& source = preBlurred ? blurredOnce : input.background;
  const int64_t bgPixW = source.width();
  const int64_t bgPixH = source.height();

  const QPointF pos = place.pos;
  const QSizeF size = place.size;
  const QPointF bgPos = place.backgroundPos;
  const float relX = static_cast<float>(pos.x()) - static_cast<float>(bgPos.x());
  const float relY = static_cast<float>(pos.y()) - static_cast<float>(bgPos.y());
  const double normX = relX / bgSize.width();
  const double normY = relY / bgSize.height();
  const double normW = size.width() / bgSize.width();
  const double normH = size.height() / bgSize.height();

  const QRectF shown = shownSourceRect(QSizeF(bgPixW, bgPixH), bgSize, input.fill);
  const int64_t bgX0 = std::max<int64_t>(static_cast<int64_t>(shown.x() + normX * shown.width()), 0);
  const int64_t bgY0 = std::max<int64_t>(static_cast<int64_t>(shown.y() + normY * shown.height()), 0);
  const int64_t bgX1 =
      std::min<int64_t>(static_cast<int64_t>(shown.x() + (normW + normX) * shown.width()), bgPixW);
  const int64_t bgY1 =
      std::min<int64_t>(static_cast<int64_t>(shown.y() + (normH + normY) * shown.height()), bgPixH);
  const int64_t cropW = bgX1 - bgX0;
  const int64_t cropH = bgY1 - bgY0;
  if (cropW <= 0 || cropH <= 0) return QImage();

  scratch.scaled = cropScaleInto(source, bgX0, bgY0, cropW, cropH, std::move(scratch.scaled), w, h);
  // Taken, not shared, so that cutting the corners writes in place.
  QImage result = preBlurred ? std::move(scratch.scaled) : BlurImage(scratch.scaled, input.blurSigma);
  // Painted as it is: premultiplied, which an opaque photograph's crop already is.
  if (result.format() != QImage::Format_ARGB32_Premultiplied) {
    result.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  if (input.cornerRadius > 0 && !size.isEmpty()) cutCorners(result, input.cornerRadius, size, scratch.cornerMask);
  // Kept as the next crop's buffer: rewritten in place once the caller has let this image go.
  if (preBlurred) scratch.scaled = result;
  return result;
}

}  // namespace mirolt::glass
