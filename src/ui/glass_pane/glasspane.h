#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <cstdint>
#include <future>
#include <mutex>
#include <vector>

#include "ui/canvas/canvas_object.h"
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

// A frosted-glass surface: paints the part of the pre-blurred background that lies beneath it in
// the window, with rounded corners, and a translucent tint over it. It has no minimum size and
// lets mouse events through. An owner (card, button, sidebar) creates one as its first child, so
// that it stays below the owner's content, and resizes it to its own full rect:
//
//   glass_ = new glass::GlassPane(cfg, this);      // first child = bottom of the z-order
//   void resizeEvent(QResizeEvent*) override { glass_->setGeometry(rect()); ... }
//
// The generated image is cached by the pane's window position, size and pixel size (the device
// pixel ratio can change when the window moves to another screen); scroll handlers call
// RefreshPosition so panes inside a scrolled area follow the background. In a window that is not
// on screen yet, the first image is made off the window's thread as soon as the pane is given its
// size, while the rest of the window is laid out; the first paint waits for it only if it is not
// ready yet.
class GlassPane : public canvas::CanvasObject {
  Q_OBJECT

 public:
  explicit GlassPane(GlassPaneConfigPtr cfg, QWidget* parent = nullptr);
  ~GlassPane() override;

  // Repaints; the image is regenerated only if the window position or size changed since.
  void RefreshPosition();
  // Drops the cached image and repaints (after a change of tint, opacity, radius or theme).
  void Refresh();
  // Stores the tint in the configuration this pane holds, which its other holders share.
  // Takes effect at the next repaint.
  void SetTintColor(std::optional<QColor> color);

  const GlassPaneConfigPtr& Config() const { return cfg_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend struct GlassPaneProbe;  // tests and benchmarks drive generateBlurred directly

  // Where the pane lies over the background, as the widgets place it now, at w x h pixels.
  struct Place {
    QPointF pos;
    QSizeF size;
    QPointF backgroundPos;
    QSizeF backgroundSize;
    int64_t w = 0;
    int64_t h = 0;
  };

  bool hasTint() const;
  QColor tintNRGBA() const;
  Place currentPlace(int64_t w, int64_t h) const;
  QImage generateBlurred(int64_t w, int64_t h);
  // The image for `place`, cached for it; touches no widget, so it may run on another thread.
  QImage makeImage(const Place& place);
  void prepareFirstImage();
  void awaitPreparedImage();
  QPointF absolutePosition() const;
  QPointF backgroundAbsolutePosition() const;
  void cutCorners(QImage& img, const QSizeF& size);
  void rebuildCornerMask(int64_t w, int64_t h, float radius, const QSizeF& size);
  void paintGlass(QPainter& painter, const QImage& blurred);
  void paintTint(QPainter& painter);

  GlassPaneConfigPtr cfg_;

  std::mutex mu_;  // guards the three cache fields below
  QImage cachedBlurred_;
  QPointF cachedPos_;
  QSizeF cachedSize_;

  QImage scaleBuf_;
  // The pixels the rounded shape does not cover whole, with their coverage (0 to 255), for the
  // raster size, radius and pane size they were worked out for.
  struct CornerMask {
    int64_t w = 0;
    int64_t h = 0;
    float radius = 0;
    QSizeF size;
    std::vector<std::pair<int64_t, uint32_t>> pixels;
  };
  CornerMask cornerMask_;

  // The first image, being made off the window's thread; while it is, that thread touches none
  // of the fields above without waiting for it.
  std::future<void> prepared_;
  bool painted_ = false;
};

}  // namespace mirolt::glass
