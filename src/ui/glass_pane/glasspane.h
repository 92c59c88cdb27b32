#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <cstdint>
#include <mutex>
#include <vector>

#include "ui/canvas/canvas_object.h"
#include "ui/glass_pane/config.h"

namespace mirolt::glass {

// Writes the crop (srcX0, srcY0, cropW, cropH) of `src` (origin (0, 0)) scaled by nearest
// neighbour into a dstW x dstH image and returns it. `dst` is reused, and returned, when it already
// has that size and is not shared (pass it with std::move); otherwise a new image is allocated.
// At equal sizes rows are copied whole. Rows outside the source repeat its first or last row;
// the columns must lie inside the source.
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
// RefreshPosition so panes inside a scrolled area follow the background.
class GlassPane : public canvas::CanvasObject {
  Q_OBJECT

 public:
  explicit GlassPane(GlassPaneConfigPtr cfg, QWidget* parent = nullptr);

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

 private:
  friend struct GlassPaneProbe;  // tests and benchmarks drive generateBlurred directly

  bool hasTint() const;
  QColor tintNRGBA() const;
  QImage generateBlurred(int64_t w, int64_t h);
  QPointF absolutePosition() const;
  QPointF backgroundAbsolutePosition() const;
  void applyCornerMaskInPlace(QImage& img, int64_t w, int64_t h, float radius);
  void rebuildCornerMask(int64_t w, int64_t h, float radius);
  void paintGlass(QPainter& painter, const QImage& blurred, qreal dpr);
  void paintTint(QPainter& painter);

  GlassPaneConfigPtr cfg_;

  std::mutex mu_;  // guards the three cache fields below
  QImage cachedBlurred_;
  QPointF cachedPos_;
  QSizeF cachedSize_;

  QImage scaleBuf_;
  int64_t cornerMaskW_ = 0;
  int64_t cornerMaskH_ = 0;
  float cornerMaskRadius_ = 0;
  std::vector<int64_t> cornerMaskOffsets_;

  // The blurred image cut to the anti-aliased rounded shape, rebuilt when the image changes.
  QImage layer_;
  qint64 layerSourceKey_ = 0;
  float layerRadius_ = -1;
};

}  // namespace mirolt::glass
