#pragma once

#include "album_collection/dr_scale.h"

#include <QWidget>

#include <vector>

namespace mirolt::components {

class TextLabel;

// Size of a band's colour swatch, in units.
inline constexpr int kDrSwatchWidth = 36;
inline constexpr int kDrSwatchHeight = 14;

// A small pill in the badge colours of one DR band, split evenly between them (9–10 is half
// orange, half yellow). It is as tall as a line of label text, the pill centred in it.
class DrBandSwatch : public QWidget {
 public:
  explicit DrBandSwatch(const collection::DrBand& band, QWidget* parent = nullptr);

  // The badge colours of the band, from its low end to its high end.
  const std::vector<QColor>& Colours() const { return m_colours; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QColor> m_colours;
};

// What the DR badge colours mean: one line per band, its swatch beside "8 or less: compressed:
// loud, heavy limiting". The text wraps when the legend is narrow.
class DrLegend : public QWidget {
 public:
  explicit DrLegend(QWidget* parent = nullptr);

  const std::vector<TextLabel*>& Lines() const { return m_lines; }

 private:
  std::vector<TextLabel*> m_lines;
};

}  // namespace mirolt::components
