/*
 * Draws a value badge from two stacked children: a raster that calls back into RenderImage for the
 * coloured shape, and a text object for the number. Both depend on m_value, so it must be stored
 * before Refresh runs. Size flows separately: sizeToFit derives m_minSize from the asked size, and
 * resizeEvent places the children and scales the text to the height.
 */
#include "ui/components/squircle.h"

#include "album_collection/dr_scale.h"
#include "ui/components/accessibility.h"
#include "ui/canvas/raster_object.h"
#include "ui/canvas/text_object.h"
#include "ui/theme/theme.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace mirolt::components {

// Values of 8 and below, negative ones included, take the default red.
QColor drColor(int8_t value) {
  if (value >= 14) return {0, 255, 0};
  switch (value) {
    case 13: return {72, 255, 0};
    case 12: return {144, 255, 0};
    case 11: return {217, 255, 0};
    case 10: return {255, 217, 0};
    case 9: return {255, 145, 0};
    default: return {255, 0, 0};
  }
}

QString BadgeText(int8_t value) {
  return value == collection::kDrUnmeasured ? QStringLiteral("\u2013") : QString::number(value);
}

QColor BadgeColor(int8_t value) {
  // Tested first, because the unmeasured value would otherwise get a colour from the scale.
  return value == collection::kDrUnmeasured ? QColor::fromRgba(kUnmeasuredBadgeColor) : drColor(value);
}

namespace {

// The badge as wide as its number needs: at least `size`, and wider (a pill) when the number
// with half a height of room around it does not fit, as "105" or "-12" in a 28-unit badge.
QSize sizeToFit(int8_t value, QSize size, const QWidget* context) {
  QFont font = theme::ThemeFont(context, {.bold = true});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(kSquircleTextShare * size.height()))));
  const double textWidth = QFontMetricsF(font).horizontalAdvance(BadgeText(value));
  // A 28-high badge has 14-pixel text and 7 pixels of room. A number 25 wide needs 32, making a
  // pill; one 18 wide needs 25 and keeps a width of 28.
  const int needed = static_cast<int>(std::ceil(textWidth + kSquircleTextRoom * size.height()));
  return {std::max(size.width(), needed), size.height()};
}

}  // namespace

Squircle::Squircle(int8_t value, QSize size, QWidget* parent)
    : QWidget(parent),
      m_value(value),
      m_askedSize(size),
      m_minSize(sizeToFit(value, size, parent)),
      m_raster(new canvas::RasterObject([this](int w, int h) { return RenderImage(w, h); }, this)),
      m_label(new canvas::TextObject(BadgeText(value), Qt::black, this)) {
  EnsureComponentAccessibility();
  m_label->SetAlignment(Qt::AlignHCenter);
  m_label->SetTextStyle({.bold = true});
  m_label->SetTextSize(kSquircleInitialTextSize);
  setToolTip(QString::fromStdString(collection::DrDescription(value)));
}

Squircle* NewSquircle(int8_t value, QSize size, QWidget* parent) {
  return new Squircle(value, size, parent);
}

void Squircle::SetValue(int8_t value) {
  m_value = value;
  // Refresh does not touch the tooltip, so it is set here.
  setToolTip(QString::fromStdString(collection::DrDescription(value)));
  Refresh();
}

void Squircle::SetValueAndFit(int8_t value) {
  // Fits from the size first asked for, not the current one, so a badge widened for a long number
  // can shrink again.
  const QSize fitted = sizeToFit(value, m_askedSize, parentWidget());
  if (fitted != m_minSize) {
    m_minSize = fitted;
    resize(fitted);
    updateGeometry();
    // The parent's own size hint may depend on the badge, so its layout is told as well.
    if (parentWidget()) parentWidget()->updateGeometry();
  }
  // Runs after the resize and also when the size stays the same, since the value still has to
  // change.
  SetValue(value);
}

void Squircle::Refresh() {
  m_label->SetText(BadgeText(m_value));
  m_raster->Refresh();
  m_label->Refresh();
}

QImage Squircle::RenderImage(int w, int h) const {
  if (w <= 0 || h <= 0) return {};
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(Qt::transparent);
  // The end caps have radius h/2 centred at x = h/2 and x = w − h/2; between them the
  // nearest cap centre is the pixel's own x, which makes a full-height straight band.
  const double cy = h * 0.5;
  // At 40 × 28 the caps are centred at x = 14 and x = 26; at 28 × 28 both fall on 14 and no
  // straight band remains.
  const double rightCap = w - cy;
  const QRgb col = BadgeColor(m_value).rgba();
  for (int py = 0; py < h; ++py) {
    auto* row = reinterpret_cast<uchar*>(img.scanLine(py));
    // Distances run from pixel centres and are scaled so that 1 is the edge. In a 28-high image
    // the top row gives 13.5 / 14, about 0.96.
    const double dy = std::abs(py + 0.5 - cy) / cy;
    const double dy4 = std::pow(dy, kSquircleExponent);
    for (int px = 0; px < w; ++px) {
      const double fpx = px + 0.5;
      // Between the caps this returns the pixel's own x, so dx is 0 and the whole column is
      // filled.
      const double clampedX = std::max(cy, std::min(rightCap, fpx));
      const double dx = std::abs(fpx - clampedX) / cy;
      if (std::pow(dx, kSquircleExponent) + dy4 > 1) continue;
      // Bytes are written in R, G, B, A order to match Format_RGBA8888, whatever the machine's
      // byte order.
      uchar* p = row + 4 * px;
      p[0] = static_cast<uchar>(qRed(col));
      p[1] = static_cast<uchar>(qGreen(col));
      p[2] = static_cast<uchar>(qBlue(col));
      p[3] = 255;
    }
  }
  return img;
}

void Squircle::layoutChildren() {
  const QRect full = rect();
  if (m_raster->geometry() != full) m_raster->setGeometry(full);
  const double textSize = kSquircleTextShare * height();
  m_label->SetTextSize(static_cast<float>(textSize));
  const double labelH = kSquircleLabelLineHeight * textSize;
  // At height 28 the text size is 14 and the box 16.8 high; a third of the remaining 11.2 puts its
  // top at 4 after rounding.
  m_label->setGeometry(0, qRound((height() - labelH) * kSquircleLabelDrop), width(),
                       qRound(labelH));
}

void Squircle::resizeEvent(QResizeEvent*) { layoutChildren(); }

}  // namespace mirolt::components
