#pragma once

#include <QImage>
#include <QWidget>

namespace mirolt::canvas {

enum class FillMode {
  Stretch,  // the image fills the rect, aspect ratio ignored
  Contain,  // the whole image, centred, as large as fits
  Cover,    // the rect is filled, the image centred and cropped
  Original, // natural size in units, centred; the minimum size is the image size
};

// An image drawn into its rect with a fill mode and a translucency (0 opaque … 1 invisible).
class ImageObject : public QWidget {
 public:
  explicit ImageObject(const QImage& image = {}, QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  void SetFillMode(FillMode mode);
  void SetTranslucency(double translucency);
  void SetMinSize(const QSize& size);

  const QImage& Image() const { return m_image; }
  FillMode Mode() const { return m_mode; }
  double Translucency() const { return m_translucency; }

  void Refresh() { update(); }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

  // Where an image of `imageSize` lands inside `area` in `mode` (may extend past `area` for
  // Cover; the painter clips).
  static QRectF TargetRect(FillMode mode, const QSizeF& imageSize, const QRectF& area);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
  FillMode m_mode = FillMode::Stretch;
  double m_translucency = 0;
  QSize m_minSize{0, 0};
};

}  // namespace mirolt::canvas
