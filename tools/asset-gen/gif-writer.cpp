/*
 * Builds a looping GIF in memory. The constructor settles the size of the colour table and writes
 * the header, each AddFrame appends one compressed picture, and Finish adds the trailer. All of
 * them append to m_bytes, so the order of calls is the order in the file. Inside a frame, writeLzw
 * turns pixels into codes and CodeStream packs these into bytes.
 */
#include "gif-writer.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace mirolt::tools {
namespace {

void putByte(QByteArray& out, int value) { out.append(static_cast<char>(value & 0xff)); }

void putWord(QByteArray& out, int value) {
  putByte(out, value);
  putByte(out, value >> 8);
}

// Packs variable-width codes least significant bit first and cuts them into the 255-byte
// sub-blocks GIF expects.
class CodeStream {
 public:
  explicit CodeStream(QByteArray& out) : m_out(out) {}

  // New bits go above the ones left over. Codes 4, 5 and 6 at width 3 gather to 0x1ac: the byte ac
  // goes out and one bit stays. At most 7 bits wait and a code has at most 12, so 32 are enough.
  void Put(int code, int width) {
    m_bits |= static_cast<uint32_t>(code) << m_count;
    m_count += width;
    while (m_count >= 8) {
      pushByte(static_cast<uint8_t>(m_bits & 0xff));
      m_bits >>= 8;
      m_count -= 8;
    }
  }

  void Finish() {
    if (m_count > 0) pushByte(static_cast<uint8_t>(m_bits & 0xff));
    flushBlock();
    putByte(m_out, 0);  // block terminator
  }

 private:
  void pushByte(uint8_t byte) {
    m_block.push_back(byte);
    if (m_block.size() == 255) flushBlock();
  }

  void flushBlock() {
    // A block of length 0 would read as the terminator, so an empty one is not written.
    if (m_block.empty()) return;
    putByte(m_out, static_cast<int>(m_block.size()));
    m_out.append(reinterpret_cast<const char*>(m_block.data()), static_cast<qsizetype>(m_block.size()));
    m_block.clear();
  }

  QByteArray& m_out;
  uint32_t m_bits = 0;
  int m_count = 0;
  std::vector<uint8_t> m_block;
};

constexpr int kMaxCode = 4095;

}  // namespace

GifWriter::GifWriter(int width, int height, std::vector<QRgb> palette, int transparentIndex)
    : m_width(width), m_height(height), m_palette(std::move(palette)), m_transparentIndex(transparentIndex) {
  // Checks the member, as the parameter has been moved from. The limit of 256 also keeps
  // m_tableBits at 8 or below; 5 colours give 3 bits, a table of 8.
  if (m_palette.empty() || m_palette.size() > 256) throw std::invalid_argument("palette needs 1 to 256 colours");
  while ((1u << m_tableBits) < m_palette.size()) ++m_tableBits;
  writeHeader();
}

void GifWriter::writeHeader() {
  m_bytes.append("GIF89a");
  putWord(m_bytes, m_width);
  putWord(m_bytes, m_height);
  putByte(m_bytes, 0x80 | (7 << 4) | (m_tableBits - 1));  // global table, 8-bit colour resolution
  putByte(m_bytes, 0);                                     // background colour index
  putByte(m_bytes, 0);                                     // square pixels
  for (int i = 0; i < (1 << m_tableBits); ++i) {
    QRgb colour = i < static_cast<int>(m_palette.size()) ? m_palette[i] : 0;
    putByte(m_bytes, qRed(colour));
    putByte(m_bytes, qGreen(colour));
    putByte(m_bytes, qBlue(colour));
  }
  // Application extension that makes viewers loop forever.
  m_bytes.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
  putWord(m_bytes, 0);
  putByte(m_bytes, 0);
}

void GifWriter::AddFrame(const std::vector<uint8_t>& indices, int delayCentiseconds) {
  // Thrown before anything is written, so a refused frame leaves the earlier ones intact.
  if (indices.size() != static_cast<size_t>(m_width) * m_height) throw std::invalid_argument("frame size");
  // Graphic control: restore to background after each frame so transparent areas stay clear.
  putByte(m_bytes, 0x21);
  putByte(m_bytes, 0xf9);
  putByte(m_bytes, 4);
  putByte(m_bytes, (2 << 2) | (m_transparentIndex >= 0 ? 1 : 0));
  putWord(m_bytes, delayCentiseconds);
  putByte(m_bytes, std::max(m_transparentIndex, 0));
  putByte(m_bytes, 0);
  // Image descriptor covering the canvas, no local table, not interlaced.
  putByte(m_bytes, 0x2c);
  putWord(m_bytes, 0);
  putWord(m_bytes, 0);
  putWord(m_bytes, m_width);
  putWord(m_bytes, m_height);
  putByte(m_bytes, 0);
  writeLzw(indices);
}

// Extends the current run while the table knows it, and otherwise writes its code and stores the
// longer run. Three pixels of index 1 with a minimum size of 2 give codes 1 and then 6, the first
// free number after clear (4) and end (5).
void GifWriter::writeLzw(const std::vector<uint8_t>& indices) {
  const int minCodeSize = std::max(2, m_tableBits);
  const int clearCode = 1 << minCodeSize;
  putByte(m_bytes, minCodeSize);

  CodeStream stream(m_bytes);
  std::unordered_map<uint32_t, int> table;  // (prefix code << 8 | next index) → code
  int codeSize = minCodeSize + 1;
  int lastCode = clearCode + 1;
  stream.Put(clearCode, codeSize);

  int current = -1;
  for (uint8_t index : indices) {
    if (current < 0) {
      current = index;
      continue;
    }
    uint32_t key = (static_cast<uint32_t>(current) << 8) | index;
    if (auto found = table.find(key); found != table.end()) {
      current = found->second;
      continue;
    }
    stream.Put(current, codeSize);
    table[key] = ++lastCode;
    // Code 8 does not fit in 3 bits, so the width grows as soon as that number is given out.
    if (lastCode >= (1 << codeSize)) ++codeSize;
    // GIF codes have at most 12 bits. The clear code still goes out at the old width, and then
    // table, width and numbering start again together.
    if (lastCode == kMaxCode) {
      stream.Put(clearCode, codeSize);
      table.clear();
      codeSize = minCodeSize + 1;
      lastCode = clearCode + 1;
    }
    current = index;
  }
  if (current >= 0) stream.Put(current, codeSize);
  stream.Put(clearCode, codeSize);
  stream.Put(clearCode + 1, minCodeSize + 1);
  stream.Finish();
}

// Call it once, after the last frame: each call appends another trailer byte.
QByteArray GifWriter::Finish() {
  putByte(m_bytes, 0x3b);
  return m_bytes;
}

}  // namespace mirolt::tools
