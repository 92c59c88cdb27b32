/*
 * Checks how the text of a cover becomes a picture, what is logged when it cannot, and how a
 * picture is shrunk to a square thumbnail. Most covers are built on the spot: QuadrantImage draws
 * the picture, Encode writes it in a format and DataUri wraps it as an album would hold it. Sizes,
 * corner colours and exact log lines are then compared, with the log captured from just before the
 * decoding.
 */
#include "album_collection/album_art.h"

#include "album_collection/cover_images.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace mirolt::collection {
namespace {

using test::DataUri;
using test::Encode;
using test::QuadrantImage;

std::string WithLineBreaks(std::string text) {
  // Puts a break after each 16 characters of the original text. The step is 18 because the two
  // characters just inserted have moved the rest along.
  for (size_t at = 16; at < text.size(); at += 18) text.insert(at, "\r\n");
  return text;
}

TEST(DecodeAlbumArt, AcceptsEveryCoverFormatWhateverTheHeadSays) {
  const QImage picture = QuadrantImage(40, 30);
  const std::string png = DataUri(Encode(picture, "PNG"));
  // Qt writes no GIF, so that case is a hand-made 1 × 1 white picture.
  const std::string gif = "data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=";
  struct Case {
    const char* name;
    std::string art;
    QSize size = {40, 30};
  };
  const Case cases[] = {
      {"png", png},
      {"jpeg", DataUri(Encode(picture, "JPEG"), "data:image/jpeg;base64")},
      {"gif", gif, {1, 1}},
      {"bmp", DataUri(Encode(picture, "BMP"))},
      {"ico", DataUri(Encode(picture, "ICO"))},
      {"tiff", DataUri(Encode(picture, "TIFF"))},
      {"head names another format", DataUri(Encode(picture, "PNG"), "data:image/gif;base64")},
      {"empty head", DataUri(Encode(picture, "PNG"), "")},
      {"line breaks in the base64", WithLineBreaks(png)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    api::Album album;
    album.ID = "a1";
    album.Art = c.art;
    auto image = decodeAlbumArt(album);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), c.size);
    // The last pixel is white in the quadrant picture and in the GIF alike, so one check serves
    // all formats and shows that decoding reached the final row.
    EXPECT_EQ(QColor(image->pixel(c.size.width() - 1, c.size.height() - 1)), QColor(Qt::white));
    EXPECT_TRUE(log.Lines().empty());
  }
}

// Gives a PNG's header another size, with the checksum the header then needs.
void setPngSize(QByteArray& png, uint32_t width, uint32_t height) {
  // In a PNG the width stands at bytes 16 to 19 and the height at 20 to 23, highest byte first:
  // 6000 is 0x1770 and becomes 00 00 17 70.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  // The checksum is a CRC-32 over the chunk's type and its 13 data bytes, which are bytes 12 to
  // 28, and is stored right after them. With the old checksum the header would count as damaged,
  // and the size would not be what gets the picture refused.
  uint32_t crc = 0xFFFFFFFFu;
  for (int i = 12; i < 29; ++i) {
    crc ^= static_cast<uint8_t>(png[i]);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
}

// A cover of a format without reduced decoding is kept at the size it is shown, and one that
// would take more than the budget to decode whole is refused from its header alone.
TEST(DecodeAlbumArt, KeepsOtherFormatsAtTheShownSizeAndRefusesHugeOnes) {
  const std::string wide = DataUri(Encode(QuadrantImage(300, 200), "PNG"));
  struct Case {
    int minEdge;
    QSize kept;
  } const cases[] = {{50, {75, 50}}, {199, {299, 199}}, {0, {300, 200}}, {400, {300, 200}}};
  // The shorter side is brought down to minEdge and the other follows: 300 × 50 / 200 = 75, and
  // 300 × 199 / 200 = 298.5 is kept as 299. Zero asks for no reduction, and a picture smaller than
  // minEdge is not enlarged.
  for (const Case& c : cases) {
    const auto picture = decodeAlbumArt("w", wide, c.minEdge);
    ASSERT_TRUE(picture) << c.minEdge;
    EXPECT_EQ(picture->size(), c.kept) << c.minEdge;
  }

  QByteArray huge = Encode(QuadrantImage(8, 8), "PNG");
  // Only the header claims 6000 × 6000; the pixel data is still that of an 8 × 8 picture.
  setPngSize(huge, 6000, 6000);
  test::LogCapture log;
  EXPECT_FALSE(decodeAlbumArt("h", DataUri(huge), 256));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"decodeAlbumArt: the cover of album \"h\" is not shown: 6000 × 6000 "
                                                  "pixels is more than a cover may have\n"});
}

TEST(DecodeAlbumArt, LogsWhyABrokenCoverIsRefused) {
  const std::string png = Encode(QuadrantImage(8, 8), "PNG").toBase64().toStdString();
  struct Case {
    const char* name;
    std::string art;
    std::string line;
  };
  // Each entry fails at one step: finding the comma, reading the base64, or decoding the picture.
  // The "!" replaces a character, so the length stays right and only the alphabet is wrong. The
  // truncated PNG keeps 40 bytes, enough for the 8-byte signature and the 25-byte header, so it is
  // recognised as a PNG and reported as invalid, not as an unknown format.
  const Case cases[] = {
      {"no comma", "data:image/png;base64" + png,
       "decodeAlbumArt: no data URI comma separator for album \"id \\\"7\\\"\"\n"},
      {"character outside the alphabet", "data:," + png.substr(0, 8) + "!" + png.substr(9),
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"missing padding", "data:,QUJD" "QQ",
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"padding in the middle", "data:,QQ==QUJD",
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"text after the padding", "data:,QQ==QQ==",
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"three padding characters", "data:,Q===",
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"url-safe alphabet", "data:,ab-_",
       "decodeAlbumArt: failed to decode base64 for album \"id \\\"7\\\"\": illegal base64 data\n"},
      {"not a picture", "data:," + QByteArray("hello, world").toBase64().toStdString(),
       "decodeAlbumArt: failed to decode image for album \"id \\\"7\\\"\": unknown format\n"},
      {"nothing after the comma", "data:image/png;base64,",
       "decodeAlbumArt: failed to decode image for album \"id \\\"7\\\"\": unknown format\n"},
      {"truncated png", "data:," + QByteArray::fromBase64(png.c_str()).left(40).toBase64().toStdString(),
       "decodeAlbumArt: failed to decode image for album \"id \\\"7\\\"\": invalid png data\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    api::Album album;
    // The quotes in the ID must come out escaped, so that an ID cannot end its quoted place in the
    // log line early.
    album.ID = "id \"7\"";
    album.Art = c.art;
    EXPECT_FALSE(decodeAlbumArt(album).has_value());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

TEST(DecodeAlbumArt, DecodesJpegAtAReducedSizeNoSmallerThanAsked) {
  struct Case {
    QSize full;
    QSize decoded;
  };
  // The shorter side decides: for 1200 × 600 a quarter leaves 150, while an eighth would leave 75.
  // Unlike the PNG above, a JPEG is left at the size the reduction gives and not brought down to
  // exactly 128.
  const Case cases[] = {
      {{600, 600}, {150, 150}},  // a quarter keeps both sides at least 128
      {{1200, 600}, {300, 150}},
      {{2048, 2048}, {256, 256}},  // an eighth is as far as the decoder reduces
      {{200, 200}, {200, 200}},    // half would fall under 128
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.full.width() << "x" << c.full.height());
    api::Album album;
    album.Art = DataUri(Encode(QuadrantImage(c.full.width(), c.full.height()), "JPEG"));
    auto image = decodeAlbumArt(album, 128);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), c.decoded);
    EXPECT_EQ(decodeAlbumArt(album)->size(), c.full);
  }
}

TEST(MakeThumbnail, SamplesTheWholePictureIntoASquare) {
  // The borders between the colours, at 150 of 300 and 50 of 100, both land at 64 of 128. Pixels
  // 63 and 64 therefore lie on either side, and their exact colours show that nothing is blended
  // across the border.
  QImage thumbnail = makeThumbnail(QuadrantImage(300, 100), 128);
  ASSERT_EQ(thumbnail.size(), QSize(128, 128));
  EXPECT_EQ(thumbnail.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(thumbnail.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(thumbnail.pixelColor(63, 63), QColor(Qt::red));
  EXPECT_EQ(thumbnail.pixelColor(64, 0), QColor(Qt::green));
  EXPECT_EQ(thumbnail.pixelColor(0, 64), QColor(Qt::blue));
  EXPECT_EQ(thumbnail.pixelColor(127, 127), QColor(Qt::white));
}

}  // namespace
}  // namespace mirolt::collection
