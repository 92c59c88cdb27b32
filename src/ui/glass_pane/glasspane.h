#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "ui/canvas/canvas_object.h"
#include "ui/glass_pane/config.h"
#include "ui/glass_pane/glass_image.h"

namespace mirolt::glass {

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
// on screen yet, the first image is made on the CPU pool as soon as the pane is given its size,
// while the rest of the window is laid out. That work gets copies of what the image is made from
// and hands the image back to the window's thread, which keeps it only if the pane still exists
// and still lies where it lay; the first paint waits for it only if it has started and is not
// done yet, and makes the image itself if it has not started.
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
  struct FirstImage;

  bool hasTint() const;
  QColor tintNRGBA() const;
  GlassPlace currentPlace(int64_t w, int64_t h) const;
  QImage generateBlurred(int64_t w, int64_t h);
  void prepareFirstImage();
  // The first image if its work has started: waited for and kept when it still fits.
  void takeFirstImage();
  void keepFirstImage(const std::shared_ptr<FirstImage>& first, const QImage& image);
  QPointF absolutePosition() const;
  QPointF backgroundAbsolutePosition() const;
  void paintGlass(QPainter& painter, const QImage& blurred);
  void paintTint(QPainter& painter);

  GlassPaneConfigPtr cfg_;

  // The last image and the place it was made for; touched on the window's thread only.
  QImage cachedBlurred_;
  GlassPlace cachedPlace_;
  GlassScratch scratch_;

  // The first image's work while it is wanted: dropped when the pane is painted or refreshed.
  std::shared_ptr<FirstImage> first_;
  bool painted_ = false;
};

}  // namespace mirolt::glass
