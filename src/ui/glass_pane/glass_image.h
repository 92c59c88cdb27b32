#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

#include "ui/glass_pane/config.h"

namespace mirolt::glass {

// Writes the crop (srcX0, srcY0, cropW, cropH) of `src` (origin (0, 0)) scaled by nearest
// neighbour into a dstW x dstH image and returns it. `dst` is reused, and returned, when it already
// has that size and is not shared (pass it with std::move); otherwise a new image is allocated.
// At equal sizes rows are copied whole. Rows outside the source repeat its first or last row;
// the columns must lie inside the source. The result has the source's format, except that an
// opaque RGB32 source gives the same bytes as ARGB32_Premultiplied.
QImage cropScaleInto(const QImage& src, int64_t srcX0, int64_t srcY0, int64_t cropW, int64_t cropH,
                     QImage dst, int64_t dstW, int64_t dstH);

// Where a pane lies over the background widget, both in window units, and the pane's image size
// in pixels.
struct GlassPlace {
  QPointF pos;
  QSizeF size;
  QPointF backgroundPos;
  QSizeF backgroundSize;
  int64_t w = 0;
  int64_t h = 0;

  bool operator==(const GlassPlace&) const = default;
};

// Everything a pane's image is made from, as copies: images are shallow copies of the shared
// configuration's, so the input can go to another thread while the widgets change.
struct GlassInput {
  GlassPlace place;
  QImage preBlurred;                              // the photograph blurred once, or null
  std::shared_future<QImage> pendingPreBlurred;  // the same while it is still being made
  QImage background;                              // the photograph blurred per pane, or null
  double blurSigma = 0;
  BackgroundFill fill = BackgroundFill::Stretch;
  float cornerRadius = 0;
};

// The configuration's part of the input; the place is the pane's.
GlassInput GlassInputOf(const GlassPaneConfig& cfg, const GlassPlace& place);

// Buffers one maker of glass images reuses from one image to the next: the scaled crop and the
// corner mask (the pixels the rounded shape does not cover whole, with their coverage 0 to 255,
// for the raster size, radius and pane size they were worked out for). Never shared between
// threads.
struct GlassScratch {
  QImage scaled;
  struct CornerMask {
    int64_t w = 0;
    int64_t h = 0;
    float radius = 0;
    QSizeF size;
    std::vector<std::pair<int64_t, uint32_t>> pixels;
  } cornerMask;
};

// The pane's image for `input`: the part of the blurred photograph beneath the pane, scaled to
// its pixel size, premultiplied, with the rounded corners cut; a null image when there is nothing
// to show (no pixels, no photograph, or the pane lies outside the background). Waits for a photograph still being blurred. Touches no widget, so any thread
// may call it with its own scratch.
QImage MakeGlassImage(const GlassInput& input, GlassScratch& scratch);

}  // namespace mirolt::glass
