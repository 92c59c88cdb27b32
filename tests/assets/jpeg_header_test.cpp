/*
 * Checks the frame size read straight from JPEG bytes, and the helper that names the format on a
 * QImageReader. Qt acts as the reference: sizes and decoded pictures must match what a detecting
 * reader gives for the built-in photographs. Small pictures encoded on the spot cover baseline and
 * progressive frames, while hand-written byte sequences reach marker layouts and damage that an
 * encoder would not produce. Input without a usable frame must give an empty optional, not a zero
 * size.
 */
#include "assets/images.h"
#include "assets/jpeg_header.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirolt::assets {
namespace {

// Takes ints because values such as 0xFF do not fit a signed char, and brace initialisation would
// reject the narrowing.
QByteArray bytesOf(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int value : values) bytes.append(static_cast<char>(value));
  return bytes;
}

QByteArray jpegOf(const QImage& image, bool progressive) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one.
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

TEST(JpegHeaderTest, ReadsTheSizeQtReadsForEveryBuiltInPhotograph) {
  for (const std::string& file : Images.List()) {
    if (!file.ends_with(".jpg")) continue;
    const auto bytes = Images.ReadFile(file);
    ASSERT_TRUE(bytes) << file;
    QBuffer buffer;
    buffer.setData(*bytes);
    const QSize expected = QImageReader(&buffer).size();
    // Makes sure the reference itself is valid before comparing, so that a failed read by Qt is
    // reported as such.
    ASSERT_FALSE(expected.isEmpty()) << file;
    EXPECT_EQ(JpegFrameSize(*bytes), expected) << file;
  }
}

TEST(JpegHeaderTest, ReadsBaselineAndProgressiveFrames) {
  // Width and height differ, so swapped fields would show. Neither is a multiple of 8, so a size
  // rounded up to whole blocks would show as well.
  QImage image(37, 21, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  for (bool progressive : {false, true}) {
    EXPECT_EQ(JpegFrameSize(jpegOf(image, progressive)), QSize(37, 21)) << "progressive " << progressive;
  }
}

TEST(JpegHeaderTest, RejectsWhatIsNoUsableFrameHeader) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QByteArray whole = jpegOf(image, false);
  // 0xFF 0xC0 marks a baseline frame, hence the non-progressive encoding above. Two cases below
  // cut the file relative to this offset: six bytes past it, the marker, length and precision are
  // there but only the first height byte, so no size can be read.
  const qsizetype frameAt = whole.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(frameAt, 0);

  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"nothing", QByteArray()},
      {"a PNG signature", QByteArray("\x89PNG\r\n\x1a\n", 8)},
      {"text", QByteArray("not a picture at all")},
      {"the start marker alone", bytesOf({0xFF, 0xD8})},
      {"cut inside the frame header", whole.left(frameAt + 6)},
      {"cut before the frame header", whole.left(frameAt)},
      {"a scan before any frame", bytesOf({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02})},
      {"a segment length below its own size", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0})},
      {"a segment claiming more than there is", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 0x00})},
      {"garbage between segments", bytesOf({0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8})},
      {"an empty picture", bytesOf({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x00, 0x00, 0x08, 1, 1, 0x11, 0})},
  };
  // A segment's length counts its own two bytes, so 1 is impossible, and 0x7FFF claims 32767 bytes
  // where only a few follow. The empty picture has a complete header but a height of 0.
  for (const auto& c : cases) EXPECT_EQ(JpegFrameSize(c.bytes), std::nullopt) << c.what;
}

TEST(JpegHeaderTest, SkipsTablesFillBytesAndStandAloneMarkers) {
  // SOI, fill bytes, a restart marker, a 4-byte application segment, a DHT segment (0xC4 is in
  // the frame range but is no frame), then a baseline frame of 300 × 200.
  const QByteArray bytes = bytesOf({0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xD0, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB,
                                    0xFF, 0xC4, 0x00, 0x03, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 200,
                                    0x01, 0x2C, 1, 1, 0x11, 0});
  // The frame stores height before width: after the precision byte 8, the bytes 0x00, 200 give
  // 200, and 0x01, 0x2C give 256 + 44 = 300.
  EXPECT_EQ(JpegFrameSize(bytes), QSize(300, 200));
}

TEST(JpegHeaderTest, NamingTheJpegFormatReadsThePicturesADetectingReaderReads) {
  QImage small(19, 11, QImage::Format_RGB32);
  small.fill(Qt::darkMagenta);
  QByteArray png;
  QBuffer pngBuffer(&png);
  pngBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(small.save(&pngBuffer, "PNG"));

  std::vector<std::pair<std::string, QByteArray>> pictures{{"a PNG", png}};
  for (const std::string& file : Images.List()) {
    if (file.ends_with(".jpg")) pictures.emplace_back(file, *Images.ReadFile(file));
  }
  for (const auto& [what, bytes] : pictures) {
    QBuffer named;
    named.setData(bytes);
    QImageReader reader(&named);
    NameJpegFormat(reader, bytes);
    const bool jpeg = what != "a PNG";
    // JPEG bytes must switch detection off and fix the format. The PNG must keep detection on, or
    // the reader could no longer recognise it.
    EXPECT_EQ(reader.autoDetectImageFormat(), !jpeg) << what;
    if (jpeg) EXPECT_EQ(reader.format(), QByteArray("jpeg")) << what;

    QBuffer detected;
    detected.setData(bytes);
    const QImage expected = QImageReader(&detected).read();
    ASSERT_FALSE(expected.isNull()) << what;
    // Naming the format must not disturb the read position or the result: QImage equality compares
    // the pixels, not the shared data.
    EXPECT_EQ(reader.read(), expected) << what;
  }
}

}  // namespace
}  // namespace mirolt::assets
