#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <cstdint>

namespace mirolt::canvas {
class RasterObject;
class TextObject;
}  // namespace mirolt::canvas

namespace mirolt::components {

// The badge size the track table uses, in units.
inline constexpr int drSquircleSize = 28;

// The badge colour for a dynamic-range value: red up to 8, through orange and yellow, to green
// from 14 on. Always opaque.
QColor drColor(int8_t value);

// What a badge shows for a value: the number in its colour, or a neutral grey "–" for a figure
// that was not measured (0), so that a missing figure does not read as a very bad one.
inline constexpr QRgb kUnmeasuredBadgeColor = 0xffb4b4b4;
QString BadgeText(int8_t value);
QColor BadgeColor(int8_t value);

// A dynamic-range badge: a superellipse ("squircle") in the value's colour with the number in
// bold black on it; its tooltip says what the figure means. A badge wider than high becomes a pill of two half-squircle caps joined by
// a straight band. Its minimum size is the size asked for, widened when the number would not
// fit: set at construction, kept by SetValue and fitted anew by SetValueAndFit.
class Squircle : public QWidget {
  Q_OBJECT

 public:
  Squircle(int8_t value, QSize size, QWidget* parent = nullptr);

  int8_t Value() const { return m_value; }
  // Stores the value and refreshes colour, number and tooltip.
  void SetValue(int8_t value);
  // As SetValue, and takes the size the new number needs, as a badge built for it would.
  void SetValueAndFit(int8_t value);
  void Refresh();

  // The shape at w × h device pixels: the value's colour inside, transparent outside, with
  // hard edges.
  QImage RenderImage(int w, int h) const;

  QSize minimumSizeHint() const override { return m_minSize; }
  QSize sizeHint() const override { return m_minSize; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutChildren();

  int8_t m_value;
  QSize m_askedSize;
  QSize m_minSize;
  canvas::RasterObject* m_raster;
  canvas::TextObject* m_label;
};

// The number's text size is this share of the badge height, and its box this multiple of the
// text size; the box sits a third of the way down the free space, lifting the number a little.
inline constexpr double kSquircleTextShare = 0.5;
inline constexpr double kSquircleLabelLineHeight = 1.2;
inline constexpr double kSquircleLabelDrop = 1.0 / 3.0;
// The room beside the number, as a share of the badge height, that the badge always leaves.
inline constexpr double kSquircleTextRoom = 0.25;
// Text size until the first layout replaces it.
inline constexpr float kSquircleInitialTextSize = 14;
// The superellipse exponent: |x|⁴ + |y|⁴ ≤ 1.
inline constexpr int kSquircleExponent = 4;

Squircle* NewSquircle(int8_t value, QSize size, QWidget* parent = nullptr);

}  // namespace mirolt::components
