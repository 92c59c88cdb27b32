#pragma once

#include <QByteArray>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace mirolt::tools {

// A minimal GIF89a encoder for looping animations: one global palette of up to 256 colours,
// an optional fully transparent index, every frame covering the whole canvas.
class GifWriter {
 public:
  GifWriter(int width, int height, std::vector<QRgb> palette, int transparentIndex);

  // `indices` holds width × height palette indices, row by row. The delay is in hundredths
  // of a second.
  void AddFrame(const std::vector<uint8_t>& indices, int delayCentiseconds);

  // The finished file: header, loop extension, frames and trailer.
  QByteArray Finish();

 private:
  void writeHeader();
  void writeLzw(const std::vector<uint8_t>& indices);

  int m_width;
  int m_height;
  std::vector<QRgb> m_palette;
  int m_transparentIndex;
  int m_tableBits = 1;  // the palette is padded to 2^m_tableBits entries
  QByteArray m_bytes;
};

}  // namespace mirolt::tools
