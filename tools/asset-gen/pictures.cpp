/*
 * Draws two pictures in code: a logo of six rounded squares and an animated sign that turns once
 * about its upright axis. Each frame of the animation is painted with soft edges, reduced to grey
 * palette indices and handed to GifWriter. The palette, the transparent index and the conversion
 * depend on one another, so they have to be changed together.
 */
#include "pictures.h"

#include "gif-writer.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace mirolt::tools {
namespace {

constexpr int kLogoSize = 512;
constexpr qreal kLogoMargin = 56;
constexpr qreal kLogoGap = 24;
constexpr qreal kLogoRadius = 28;
const QColor kMeterGreen(0x3d, 0xbb, 0x5c);
const QColor kMeterYellow(0xf4, 0xc4, 0x30);
const QColor kMeterRed(0xe5, 0x48, 0x4d);

constexpr int kGifWidth = 55;
constexpr int kGifHeight = 60;
// 18 frames of 5 hundredths make one turn of 0.9 seconds.
constexpr int kGifFrames = 18;
constexpr int kGifDelayCentiseconds = 5;  // 50 ms
constexpr int kTransparentIndex = 0;
constexpr qreal kThinnestTurn = 0.06;  // the at-sign seen edge-on still shows a sliver

// Centres the box around the drawn outlines, not the font's line height, so the glyphs themselves
// sit in the middle.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  QRectF box = path.boundingRect();
  return path.translated(centre - box.center());
}

// A chrome look: bright top, dark band across the middle, bright again at the bottom.
QLinearGradient chromeGradient(qreal top, qreal bottom, qreal light) {
  QLinearGradient gradient(0, top, 0, bottom);
  auto grey = [light](int level) {
    int v = static_cast<int>(level * light);
    return QColor(v, v, v);
  };
  gradient.setColorAt(0.0, grey(250));
  gradient.setColorAt(0.45, grey(170));
  gradient.setColorAt(0.55, grey(80));
  gradient.setColorAt(1.0, grey(220));
  return gradient;
}

QImage drawEmailFrame(int frame) {
  QImage image(kGifWidth, kGifHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // Frame 18 would be frame 0 again, so the step from the last frame back to the first is 20
  // degrees like the others.
  const qreal angle = 2 * std::numbers::pi * frame / kGifFrames;
  const qreal turn = std::cos(angle);
  const qreal width = std::max(std::abs(turn), kThinnestTurn);
  const QPointF atCentre(kGifWidth / 2.0, 22);

  QFont atFont("DejaVu Sans", 1, QFont::Bold);
  atFont.setPixelSize(40);
  QPainterPath at = centredText("@", atFont, atCentre);
  QTransform spin;
  // The call made last acts first: the centre moves to the origin, the width is scaled there, and
  // the sign moves back, so it turns in place.
  spin.translate(atCentre.x(), atCentre.y());
  spin.scale(turn < 0 ? -width : width, 1);  // the back side shows the sign mirrored
  spin.translate(-atCentre.x(), -atCentre.y());
  at = spin.map(at);

  const qreal light = 0.55 + 0.45 * std::abs(turn);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.setBrush(chromeGradient(4, 40, light));
  painter.drawPath(at);

  QFont labelFont("DejaVu Sans", 1, QFont::Bold);
  labelFont.setPixelSize(11);
  QPainterPath label = centredText("E-MAIL", labelFont, QPointF(kGifWidth / 2.0, 52));
  painter.setPen(Qt::NoPen);
  painter.setBrush(chromeGradient(46, 58, 0.8));
  painter.drawPath(label);
  return image;
}

// Index 0 is transparent; 1…255 are grey levels, which is all a chrome drawing needs.
std::vector<QRgb> greyPalette() {
  std::vector<QRgb> palette{qRgb(0, 0, 0)};
  for (int level = 0; level < 255; ++level) {
    // Spreads 255 levels over 0 to 255: 0 stays 0 and 254 becomes 255. With the transparent entry
    // this fills the 256 that GifWriter accepts.
    int v = level * 255 / 254;
    palette.push_back(qRgb(v, v, v));
  }
  return palette;
}

std::vector<uint8_t> toGreyIndices(const QImage& frame) {
  // This format keeps its bytes in the order red, green, blue, alpha on every platform and is not
  // premultiplied, so half-covered edge pixels keep their grey.
  QImage straight = frame.convertToFormat(QImage::Format_RGBA8888);
  std::vector<uint8_t> indices;
  indices.reserve(static_cast<size_t>(straight.width()) * straight.height());
  for (int y = 0; y < straight.height(); ++y) {
    const uchar* row = straight.constScanLine(y);
    for (int x = 0; x < straight.width(); ++x) {
      const uchar* px = row + 4 * x;
      // A GIF pixel is either opaque or clear, so the soft edge is cut at half coverage.
      if (px[3] < 128) {
        indices.push_back(kTransparentIndex);
        continue;
      }
      int grey = (px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000;
      // Maps 0 to index 1 and 255 to index 255, never to the transparent 0; grey 100 gives 1 + 99
      // = 100.
      indices.push_back(static_cast<uint8_t>(1 + grey * 254 / 255));
    }
  }
  return indices;
}

}  // namespace

QImage DrawLogo() {
  QImage image(kLogoSize, kLogoSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  // (512 - 112 - 48) / 3 is about 117.3, kept as a fraction because the margins are floating
  // point.
  const qreal cell = (kLogoSize - 2 * kLogoMargin - 2 * kLogoGap) / 3;
  auto bar = [&](int column, int rowFromBottom, const QColor& colour) {
    // y grows downwards, so the bottom row 0 has its top at 56 + 2 × 141.3, about 338.7, and ends
    // at 456, one margin above the edge.
    QRectF rect(kLogoMargin + column * (cell + kLogoGap),
                kLogoMargin + (2 - rowFromBottom) * (cell + kLogoGap), cell, cell);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, kLogoRadius, kLogoRadius);
  };
  for (int column = 0; column < 3; ++column) bar(column, 0, kMeterGreen);
  bar(0, 1, kMeterYellow);
  bar(1, 1, kMeterYellow);
  bar(1, 2, kMeterRed);
  return image;
}

QByteArray DrawEmailGif() {
  GifWriter writer(kGifWidth, kGifHeight, greyPalette(), kTransparentIndex);
  for (int frame = 0; frame < kGifFrames; ++frame) {
    writer.AddFrame(toGreyIndices(drawEmailFrame(frame)), kGifDelayCentiseconds);
  }
  return writer.Finish();
}

}  // namespace mirolt::tools
