/*
 * Checks the bytes the stream writer produces, from single numbers up to whole lists. Encoded
 * lists are split into messages and compared with fixture files and hand-worked bytes, and are
 * also read back through the stream reader to show that nothing is lost. The remaining tests cover
 * what is left out, namely fields with zero values, and what cannot be encoded, namely absent
 * albums and tracks.
 */
#include "model/api/stream_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/api/stream_reader.h"
#include "model/record_helpers.h"

namespace mirolt::api {
namespace {

// Splits a stream into its messages, each with its count prefix.
std::vector<std::vector<uint8_t>> messagesOf(const std::vector<uint8_t>& stream) {
  std::vector<std::vector<uint8_t>> messages;
  size_t at = 0;
  while (at < stream.size()) {
    // A first byte below 0x80 is the length itself. Otherwise 256 minus it is the number of length
    // bytes that follow, highest first: FF 81 gives one byte and 129, FE 01 00 gives two and 256.
    // The input has to be a complete stream.
    size_t length = stream[at];
    size_t head = 1;
    if (length >= 0x80) {
      const size_t digits = 256 - length;
      length = 0;
      for (size_t i = 0; i < digits; ++i) length = (length << 8) | stream[at + 1 + i];
      head += digits;
    }
    messages.emplace_back(stream.begin() + at, stream.begin() + at + head + length);
    at += head + length;
  }
  return messages;
}

TEST(StreamWriter, WritesThePublishedExamplesByteForByte) {
  StreamWriter writer;
  ASSERT_TRUE(writer.Encode(test::ExampleList()));
  const auto messages = messagesOf(writer.Bytes());
  // Definitions 64, 65, 69, 66, 68, 67, then the value.
  ASSERT_EQ(messages.size(), 7u);
  // Message 1 defines id 65 and message 6 is the value, so both indexes depend on the order in
  // which the definitions are written.
  EXPECT_EQ(messages[1], test::ReadHexFixture("stream/export-meta-definition.hex"));
  EXPECT_EQ(messages[6], test::ReadHexFixture("stream/one-album-value.hex"));
  // The negated ids -64, -65, -69, -66, -68, -67 open the definitions in this order.
  const std::vector<std::vector<uint8_t>> openings = {
      {0x7F}, {0xFF, 0x81}, {0xFF, 0x89}, {0xFF, 0x83}, {0xFF, 0x87}, {0xFF, 0x85}};
  for (size_t i = 0; i < openings.size(); ++i) {
    // Skips the count to reach the id. A negative number n is stored as (-n - 1) * 2 + 1: -64
    // becomes 127, the single byte 7F, and -65 becomes 129, which needs FF 81.
    const size_t head = messages[i][0] < 0x80 ? 1 : 1 + (256 - messages[i][0]);
    EXPECT_TRUE(std::equal(openings[i].begin(), openings[i].end(), messages[i].begin() + head))
        << "message " << i;
  }
}

TEST(StreamWriter, PrimitiveEncodings) {
  struct Case {
    std::function<void(StreamWriter&)> put;
    std::vector<uint8_t> bytes;
  };
  // Non-negative integers are doubled, so 1999 becomes 3998, or 0F 9E. Floats are the bytes of the
  // double in reverse order with leading zeros dropped: 17.0 is 40 31 followed by six zero bytes,
  // which leaves 31 40 behind the length byte FE.
  const std::vector<Case> cases = {
      {[](StreamWriter& w) { w.PutUint(0); }, {0x00}},
      {[](StreamWriter& w) { w.PutUint(127); }, {0x7F}},
      {[](StreamWriter& w) { w.PutUint(128); }, {0xFF, 0x80}},
      {[](StreamWriter& w) { w.PutUint(256); }, {0xFE, 0x01, 0x00}},
      {[](StreamWriter& w) { w.PutUint(std::numeric_limits<uint64_t>::max()); },
       {0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {[](StreamWriter& w) { w.PutInt(-1); }, {0x01}},
      {[](StreamWriter& w) { w.PutInt(6); }, {0x0C}},
      {[](StreamWriter& w) { w.PutInt(-64); }, {0x7F}},
      {[](StreamWriter& w) { w.PutInt(64); }, {0xFF, 0x80}},
      {[](StreamWriter& w) { w.PutInt(1999); }, {0xFE, 0x0F, 0x9E}},
      {[](StreamWriter& w) { w.PutBool(true); }, {0x01}},
      {[](StreamWriter& w) { w.PutFloat(1.0); }, {0xFE, 0xF0, 0x3F}},
      {[](StreamWriter& w) { w.PutFloat(0.5); }, {0xFE, 0xE0, 0x3F}},
      {[](StreamWriter& w) { w.PutFloat(-1.0); }, {0xFE, 0xF0, 0xBF}},
      {[](StreamWriter& w) { w.PutFloat(17.0); }, {0xFE, 0x31, 0x40}},
      {[](StreamWriter& w) { w.PutFloat(-12.5); }, {0xFE, 0x29, 0xC0}},
      {[](StreamWriter& w) { w.PutBytes("X"); }, {0x01, 0x58}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new writer for each case keeps the buffer down to one message. Its count fits one byte, as
    // the longest case has nine.
    StreamWriter writer;
    writer.BeginMessage();
    cases[i].put(writer);
    ASSERT_TRUE(writer.EndMessage());
    std::vector<uint8_t> expected = {static_cast<uint8_t>(cases[i].bytes.size())};
    expected.insert(expected.end(), cases[i].bytes.begin(), cases[i].bytes.end());
    EXPECT_EQ(writer.Bytes(), expected) << "case " << i;
  }
}

AlbumList fullList() {
  AlbumList list = test::ExampleList();
  list.PageCount = -3;
  // The smallest and largest 64-bit integers, here and in ReleaseYear, are the values most easily
  // lost when the sign is moved into the lowest bit.
  list.ExportMeta = std::make_shared<ExportMeta>(
      ExportMeta{std::numeric_limits<int64_t>::min(), "1.2", "mirolt", "ab12"});
  Album& album = *list.Albums[0];
  album.Barcode = "0123456789012";
  album.Label = "Label";
  album.Country = "DE";
  album.CatalogNumber = "CAT-1";
  album.Comment = "Ä comment\nwith two lines";
  album.DiscogsURL = "https://www.discogs.com/release/1";
  album.BandcampURL = "https://x.bandcamp.com/album/y";
  // 300 is past 127, so the text length itself needs the form with several bytes.
  album.DRLog = std::string(300, 'l');
  album.Art = "data:image/png;base64,AAAA";
  album.LabelCode = "12345";
  album.ReleaseYear = std::numeric_limits<int64_t>::max();
  // -128 and 127 are the two ends of a signed byte, which must come through the reader's range
  // check.
  album.AverageDR = -128;
  album.MinimumDR = 127;
  album.MaximumDR = 1;
  album.InCollection = true;
  album.Tracks[0]->ID = "t1";
  album.Tracks[0]->Peak = std::numeric_limits<float>::max();
  // The smallest subnormal float is an ordinary number as a double and has to return as the same
  // float.
  album.Tracks[0]->Average = std::numeric_limits<float>::denorm_min();
  return list;
}

TEST(StreamWriter, RoundTripsThroughTheReader) {
  struct Case {
    std::string name;
    AlbumList list;
  };
  std::vector<Case> cases;
  cases.push_back({"empty list", AlbumList{}});
  cases.push_back({"example", test::ExampleList()});
  cases.push_back({"every field set", fullList()});
  // A pointer to a zero record is not the same as a null one, so the record must be written
  // although it has no field to show.
  AlbumList emptyMeta;
  emptyMeta.ExportMeta = std::make_shared<ExportMeta>();
  cases.push_back({"present but zero export meta", emptyMeta});
  AlbumList zeroAlbums;
  // The elements hold nothing, yet their number and order count: the track belongs to the middle
  // album and has to return there.
  for (int i = 0; i < 3; ++i) zeroAlbums.Albums.push_back(std::make_shared<Album>());
  zeroAlbums.Albums[1]->Tracks.push_back(std::make_shared<Track>());
  cases.push_back({"zero albums and tracks are written in full", zeroAlbums});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamWriter writer;
    ASSERT_TRUE(writer.Encode(c.list));
    AlbumList back;
    ASSERT_TRUE(StreamReader(writer.Bytes()).Decode(back));
    test::ExpectSameList(c.list, back);
  }
}

TEST(StreamWriter, LeavesZeroFieldsOut) {
  // An empty list: only the value message's type id and the closing 0 after the definitions.
  StreamWriter writer;
  ASSERT_TRUE(writer.Encode(AlbumList{}));
  const auto messages = messagesOf(writer.Bytes());
  // 03 is the message count, FF 80 is the id 64 doubled to 128, and 00 closes the record.
  EXPECT_EQ(messages.back(), (std::vector<uint8_t>{0x03, 0xFF, 0x80, 0x00}));

  // A negative zero float is zero too.
  AlbumList list = test::ExampleList();
  list.Albums[0]->Tracks[0]->Peak = -0.0f;
  StreamWriter negativeZero;
  ASSERT_TRUE(negativeZero.Encode(list));
  // Leaving Peak out saves four bytes: one for the field step and three for the float, as in FE E0
  // 3F for 0.5. The next field's step grows by one but still takes one byte.
  EXPECT_EQ(messagesOf(negativeZero.Bytes()).back().size(),
            test::ReadHexFixture("stream/one-album-value.hex").size() - 4);
}

TEST(StreamWriter, FailsOnAnAbsentAlbum) {
  AlbumList list = test::ExampleList();
  list.Albums.push_back(nullptr);
  StreamWriter writer;
  EXPECT_FALSE(writer.Encode(list));
  // With the null album gone, the null track is the sole reason for the second failure, which also
  // has to pass through ExportAsBinary.
  list.Albums.pop_back();
  list.Albums[0]->Tracks.push_back(nullptr);
  EXPECT_FALSE(list.ExportAsBinary());
}

}  // namespace
}  // namespace mirolt::api
