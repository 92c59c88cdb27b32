/*
 * Draws a legend of DR bands, one line each: a pill in the band's badge colours beside the band's
 * range and meaning. A swatch works out its colours once, when it is made, and paints them as
 * equal segments of a single gradient.
 */
#include "ui/components/dr_legend.h"

#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_hsplit.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace mirolt::components {
namespace {

// The badge colours change from 8 to 14; values beyond look like those ends.
constexpr int kFirstColourStep = 8;
constexpr int kLastColourStep = 14;
constexpr double kHardStop = 1e-4;

// One colour per step between the band's clamped ends. A band of 12 to 20 gives the colours of 12,
// 13 and 14; a band wholly above 14 gives just that of 14.
std::vector<QColor> bandColours(const collection::DrBand& band) {
  std::vector<QColor> colours;
  const int from = std::clamp<int>(band.Lowest, kFirstColourStep, kLastColourStep);
  const int to = std::clamp<int>(band.Highest, kFirstColourStep, kLastColourStep);
  for (int value = from; value <= to; ++value) colours.push_back(drColor(static_cast<int8_t>(value)));
  return colours;
}

QString lineText(const collection::DrBand& band) {
  return QString::fromStdString(collection::DrRangeText(band)) + QStringLiteral(": ") +
         QString::fromUtf8(band.Meaning.data(), static_cast<qsizetype>(band.Meaning.size()));
}

}  // namespace

DrBandSwatch::DrBandSwatch(const collection::DrBand& band, QWidget* parent)
    : QWidget(parent), m_colours(bandColours(band)) {}

QSize DrBandSwatch::minimumSizeHint() const {
  const int lineHeight = TextLabel::PlainMinSize(QStringLiteral("8"), this).height();
  // Keeps the swatch at least as tall as a line of text; paintEvent() centres the pill in whatever
  // height it gets.
  return {kDrSwatchWidth, std::max(kDrSwatchHeight, lineHeight)};
}

void DrBandSwatch::paintEvent(QPaintEvent*) {
  if (m_colours.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill(0, (height() - kDrSwatchHeight) / 2.0, kDrSwatchWidth, kDrSwatchHeight);
  QPainterPath shape;
  shape.addRoundedRect(pill, kDrSwatchHeight / 2.0, kDrSwatchHeight / 2.0);
  // Hard gradient stops split the pill into even segments and keep its edge anti-aliased.
  QLinearGradient segments(pill.topLeft(), pill.topRight());
  const double count = static_cast<double>(m_colours.size());
  for (std::size_t i = 0; i < m_colours.size(); ++i) {
    segments.setColorAt(i / count, m_colours[i]);
    // With two colours the stops are 0 and 0.4999 for the first, 0.5 and 0.9999 for the second, so
    // the blend between them is too narrow to see. The max keeps a segment's end from falling
    // before its start.
    segments.setColorAt(std::max(i / count, (i + 1) / count - kHardStop), m_colours[i]);
  }
  painter.fillPath(shape, segments);
}

DrLegend::DrLegend(QWidget* parent) : QWidget(parent) {
  auto* column = new layout::BoxLayout(Qt::Vertical, this);
  for (const collection::DrBand& band : collection::DrBands()) {
    auto* text = new TextLabel(lineText(band));
    text->SetWrap(TextLabel::Wrap::Word);
    m_lines.push_back(text);
    column->addWidget(layout::NewFixedHSplit(kDrSwatchWidth, new DrBandSwatch(band), text));
  }
}

}  // namespace mirolt::components
