#include "assets/jpeg_header.h"

namespace mirolt::assets {
namespace {

constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

// Start-of-frame markers: every coding (baseline, extended, progressive, lossless, arithmetic)
// except DHT (C4), JPG (C8) and DAC (CC), which share the range but carry tables.
bool isStartOfFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length field after them.
bool standsAlone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<QSize> JpegFrameSize(const QByteArray& bytes) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const auto word = [&](qsizetype i) { return (at(i) << 8) | at(i + 1); };
  const qsizetype size = bytes.size();
  if (size < 4 || at(0) != kMarkerStart || at(1) != kStartOfImage) return std::nullopt;
  qsizetype i = 2;
  while (i + 1 < size) {
    if (at(i) != kMarkerStart) return std::nullopt;
    const unsigned char marker = at(i + 1);
    if (marker == kMarkerStart) {  // fill byte before a marker
      ++i;
      continue;
    }
    i += 2;
    if (standsAlone(marker)) continue;
    if (marker == kStartOfScan || marker == kEndOfImage || i + 2 > size) return std::nullopt;
    const int length = word(i);  // counts its own two bytes
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      // precision (1 byte), height (2), width (2)
      if (length < 7 || i + 7 > size) return std::nullopt;
      const QSize frame(word(i + 5), word(i + 3));
      if (frame.isEmpty()) return std::nullopt;
      return frame;
    }
    i += length;
  }
  return std::nullopt;
}

bool NameJpegFormat(QImageReader& reader, const QByteArray& bytes) {
  if (!JpegFrameSize(bytes)) return false;
  reader.setFormat(QByteArrayLiteral("jpeg"));
  // A named format alone still lets the reader try every plugin before the named one.
  reader.setAutoDetectImageFormat(false);
  return true;
}

}  // namespace mirolt::assets
