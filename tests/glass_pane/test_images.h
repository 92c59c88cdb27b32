#pragma once

// Images shared by the glass-pane tests.

#include <QImage>
#include <QString>
#include <cstdint>
#include <random>

namespace mirolt::glass::test {

// Random bytes in every channel, alpha included, from a fixed seed.
inline QImage noiseImage(int w, int h, uint32_t seed = 7) {
  QImage img(w, h, QImage::Format_RGBA8888);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    uchar* row = img.scanLine(y);
    for (int i = 0; i < 4 * w; ++i) row[i] = static_cast<uchar>(rng() & 0xFF);
  }
  return img;
}

// Pixel (x, y) encodes its own coordinates in its colour, x + 2048 * y, and is opaque, as the
// photographs are: the crop the glass makes of it is painted unchanged (x and y below 2048).
inline QImage coordinateImage(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | static_cast<uint32_t>(x + 2048 * y);
  }
  return img;
}

inline uint32_t pixelAt(const QImage& img, int x, int y) {
  const uchar* p = img.constScanLine(y) + 4 * x;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// One of the program's background photographs.
inline QImage loadPhotograph(const QString& name) {
  return QImage(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/") + name + QStringLiteral(".jpg"));
}

}  // namespace mirolt::glass::test
