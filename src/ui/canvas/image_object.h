#pragma once

#include "ui/canvas/canvas_object.h"

#include <QImage>

namespace mirolt::canvas {

enum class FillMode {
  Stretch,  // the image fills the rect, aspect ratio ignored
  Contain,  // the whole image, centred, as large as fits
  Cover,    // the rect is filled, the image centred and cropped
  Original, // natural size in units, centred; the minimum size is the image size
};

// An image drawn into its rect with a fill mode and a translucency (0 opaque … 1 invisible).
class ImageObject : public CanvasObject {
 public:
  explicit ImageObject(const QImage& image = {}, QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  void SetFillMode(FillMode mode);
  void SetTranslucency(double translucency);

  const QImage& Image() const { return m_image; }
  FillMode Mode() const { return m_mode; }
  double Translucency() const { return m_translucency; }

  void Refresh() { update(); }

  // At least the size set with SetMinSize; in Original mode at least the image's natural size.
  QSize minimumSizeHint() const override;

  // Where an image of `imageSize` lands inside `area` in `mode` (may extend past `area` for
  // Cover; the painter clips).
  static QRectF TargetRect(FillMode mode, const QSizeF& imageSize, const QRectF& area);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
  FillMode m_mode = FillMode::Stretch;
  double m_translucency = 0;
};

}  // namespace mirolt::canvas
