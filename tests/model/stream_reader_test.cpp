/*
 * Feeds byte streams, built with the stream writer or spelled out by hand, to the stream reader
 * and checks the list or the error that comes back. Helper functions build the streams: definition
 * messages first, each tying an id to a record, list, map or array, then one value message opening
 * with the id of its type. Inside a record, a field is written as the step from the previous
 * field's number and then its value, and a 0 closes the record. The tests go from streams that
 * must read, through values and structures that must be refused, to cuts at each possible length.
 */
#include "model/api/stream_reader.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <limits>

#include "model/api/stream_writer.h"
#include "model/record_helpers.h"

namespace mirolt::api {
namespace {

using stream::DefinitionKind;
using stream::FieldEntry;

// Turns the reader's output parameter into a result, so a test sees either a list or an error;
// whatever was filled in before a failure is dropped with the local list.
Result<AlbumList> decode(const std::vector<uint8_t>& stream) {
  AlbumList list;
  if (auto done = StreamReader(stream).Decode(list); !done) return std::unexpected(done.error());
  return list;
}

// A stream written the way another producer might: other ids, fields in another order, a list
// defined after the record that uses it, and extra fields of every kind around the known ones.
std::vector<uint8_t> foreignStream() {
  StreamWriter w;
  // Positions in this list give the field numbers: Albums 1, Notes 2, TotalAlbums 3, lowercase 4.
  // The second half of each pair is a type id; as the value below shows, 2 is written with PutInt,
  // 4 with PutFloat and 6 with PutBytes.
  const std::vector<FieldEntry> top = {
      {"Albums", 101}, {"Notes", 110}, {"TotalAlbums", 2}, {"lowercase", 6}};
  EXPECT_TRUE(w.DefineRecord(100, "Collection", top));
  EXPECT_TRUE(w.DefineMap(110, "map[string]int", 6, 2));
  const std::vector<FieldEntry> album = {
      {"Tracks", 103}, {"Artist", 6}, {"Tags", 104}, {"Matrix", 105}, {"Any", 8},
      {"Blob", 106},   {"Sub", 107},  {"ReleaseYear", 2}, {"Album", 6}};
  EXPECT_TRUE(w.DefineRecord(102, "", album));
  EXPECT_TRUE(w.DefineList(101, "[]Album", 102));
  EXPECT_TRUE(w.DefineList(103, "[]Track", 108));
  EXPECT_TRUE(w.DefineList(104, "[]string", 6));
  EXPECT_TRUE(w.DefineArray(105, "[2]int", 2, 2));
  EXPECT_TRUE(w.DefineEncoded(DefinitionKind::SelfEncoded, 106, "Blob"));
  const std::vector<FieldEntry> sub = {{"X", 7}, {"Y", 3}, {"Z", 5}};
  EXPECT_TRUE(w.DefineRecord(107, "Sub", sub));
  const std::vector<FieldEntry> track = {{"DynamicRange", 2}, {"Name", 6}, {"Peak", 4}};
  EXPECT_TRUE(w.DefineRecord(108, "", track));

  // A definition as a dynamically typed value carries it: the bytes after the message count.
  StreamWriter inner;
  const std::vector<FieldEntry> carried = {{"V", 2}};
  EXPECT_TRUE(inner.DefineRecord(120, "main.T", carried));
  // Skipping one byte drops the whole count because this message is shorter than 128 bytes; a
  // longer one would have a count of several bytes.
  const std::vector<uint8_t> carriedDefinition(inner.Bytes().begin() + 1, inner.Bytes().end());

  // The value has to follow the field order of the definitions above exactly. Nothing in the bytes
  // names a field, so reordering a definition without its value changes the meaning of the stream.
  w.BeginMessage();
  w.PutInt(100);
  w.PutUint(1), w.PutUint(1);  // Albums, one
  {
    w.PutUint(1), w.PutUint(1);  // Tracks, one
    // Each leading 1 steps to the next field of the track: DynamicRange, Name, Peak. The lone 0
    // after them closes the track.
    w.PutUint(1), w.PutInt(12);
    w.PutUint(1), w.PutBytes("T");
    w.PutUint(1), w.PutFloat(-0.5);
    w.PutUint(0);
    w.PutUint(1), w.PutBytes("X");                       // Artist
    w.PutUint(1), w.PutUint(2), w.PutBytes("a"), w.PutBytes("b");  // Tags
    w.PutUint(1), w.PutUint(2), w.PutInt(1), w.PutInt(2);          // Matrix
    w.PutUint(1), w.PutBytes("main.T");                  // Any, with its definition inline
    w.PutRaw(carriedDefinition);
    // The second 3 is the length of the carried value: a field step of 1, the integer 7 and the
    // closing 0 take one byte each.
    w.PutUint(3), w.PutInt(120), w.PutUint(3), w.PutUint(1), w.PutInt(7), w.PutUint(0);
    w.PutUint(1), w.PutBytes("zz");                      // Blob
    w.PutUint(1);                                        // Sub
    // X has a type written as two floats, so one field step is followed by two numbers.
    w.PutUint(1), w.PutFloat(1), w.PutFloat(2);
    w.PutUint(1), w.PutUint(300);
    w.PutUint(1), w.PutBytes("bytes");
    w.PutUint(0);
    w.PutUint(1), w.PutInt(1999);  // ReleaseYear
    w.PutUint(1), w.PutBytes("Y");  // Album
    w.PutUint(0);
  }
  // A map is its entry count and then key and value in turn, here one entry from "k" to 5.
  w.PutUint(1), w.PutUint(1), w.PutBytes("k"), w.PutInt(5);  // Notes
  w.PutUint(1), w.PutInt(1);                                 // TotalAlbums
  w.PutUint(1), w.PutBytes("x");                             // lowercase; no closing 0
  // Ending the message succeeds with the outermost record still open; the end of the message has
  // to serve the reader as its close.
  EXPECT_TRUE(w.EndMessage());
  return w.TakeBytes();
}

// ReleaseYear, Album and TotalAlbums come after the unknown fields on purpose of the layout: a
// skip that takes one byte too many or too few shifts everything behind it, and these values come
// out wrong.
TEST(StreamReader, ReadsAnotherWritersStreamByFieldName) {
  auto list = decode(foreignStream());
  // The text after << is evaluated just when the assertion fails, which is what makes calling
  // error() on the result valid here.
  ASSERT_TRUE(list) << list.error().text;
  AlbumList expected;
  expected.TotalAlbums = 1;
  auto album = std::make_shared<Album>();
  album->Artist = "X";
  album->Album = "Y";
  album->ReleaseYear = 1999;
  // Track is filled by position, so a change in the order of its members changes what this
  // expects. -0.5 is exact in both double and float, so narrowing loses nothing.
  album->Tracks.push_back(std::make_shared<Track>(Track{"", "T", -0.5f, 0, 0, 12}));
  expected.Albums.push_back(album);
  test::ExpectSameList(*list, expected);
}

// Definitions of a list of albums whose album record has the given fields, topped by an
// AlbumList with only Albums; the value holds one album written by putAlbum.
std::vector<uint8_t> albumStream(const std::vector<FieldEntry>& albumFields,
                                 const std::function<void(StreamWriter&)>& putAlbum) {
  StreamWriter w;
  const std::vector<FieldEntry> top = {{"Albums", 65}};
  EXPECT_TRUE(w.DefineRecord(64, "AlbumList", top));
  EXPECT_TRUE(w.DefineList(65, "", 66));
  EXPECT_TRUE(w.DefineRecord(66, "", albumFields));
  w.BeginMessage();
  w.PutInt(64);
  // The first 1 steps to Albums, the second is the number of albums. putAlbum then has to write
  // the album's fields and its closing 0; the 0 after it closes the top record.
  w.PutUint(1), w.PutUint(1);
  putAlbum(w);
  w.PutUint(0);
  EXPECT_TRUE(w.EndMessage());
  return w.TakeBytes();
}

// One album with one track whose only field is the given one, written by putValue.
std::vector<uint8_t> trackStream(const FieldEntry& field, const std::function<void(StreamWriter&)>& putValue) {
  StreamWriter types;
  // The track types go into a writer of their own, since albumStream defines just 64 to 66. The
  // two streams can be joined because each message carries its own count.
  EXPECT_TRUE(types.DefineList(67, "", 68));
  const std::vector<FieldEntry> track = {field};
  EXPECT_TRUE(types.DefineRecord(68, "", track));
  std::vector<uint8_t> stream = types.TakeBytes();
  const auto rest = albumStream({{"Tracks", 67}, {"Artist", 6}}, [&](StreamWriter& w) {
    // Tracks with one element, then that track's single field. The two zeros close the track and
    // the album; Artist is defined but left out.
    w.PutUint(1), w.PutUint(1);
    w.PutUint(1), putValue(w);
    w.PutUint(0);
    w.PutUint(0);
  });
  // The track definitions end up in front, ahead of the value message that needs them.
  stream.insert(stream.end(), rest.begin(), rest.end());
  return stream;
}

TEST(StreamReader, NarrowsToTheFieldWidthOrFailsNamingTheField) {
  auto position = [](int64_t value) {
    return trackStream({"Position", 2}, [=](StreamWriter& w) { w.PutInt(value); });
  };
  auto peak = [](double value) {
    return trackStream({"Peak", 4}, [=](StreamWriter& w) { w.PutFloat(value); });
  };
  auto accepted = decode(position(99));
  ASSERT_TRUE(accepted) << accepted.error().text;
  EXPECT_EQ(accepted->Albums[0]->Tracks[0]->Position, 99);
  // This double equals the largest float exactly, so the limit itself must be accepted.
  auto largest = decode(peak(-3.4028234663852886e38));
  ASSERT_TRUE(largest) << largest.error().text;
  EXPECT_EQ(largest->Albums[0]->Tracks[0]->Peak, -std::numeric_limits<float>::max());

  // 200 and -129 lie outside the signed byte range of -128 to 127, and 1e39 is beyond the largest
  // float, about 3.4e38, though it fits a double.
  const std::vector<std::pair<std::vector<uint8_t>, std::string>> refused = {
      {position(200), "Position"}, {position(-129), "Position"}, {peak(1e39), "Peak"}};
  for (const auto& [stream, field] : refused) {
    auto result = decode(stream);
    ASSERT_FALSE(result) << field;
    EXPECT_EQ(result.error().text, "value out of range for field " + field);
  }
}

// At the top of a stream, sharing no field is an error, as the "nothing in common" case further
// down shows. In a nested record it must not be.
TEST(StreamReader, ANestedRecordWithNothingInCommonReadsAsZero) {
  StreamWriter w;
  const std::vector<FieldEntry> top = {{"ExportMeta", 65}, {"TotalAlbums", 2}};
  const std::vector<FieldEntry> meta = {{"Unknown", 6}};
  ASSERT_TRUE(w.DefineRecord(64, "", top));
  ASSERT_TRUE(w.DefineRecord(65, "", meta));
  w.BeginMessage();
  w.PutInt(64);
  // Steps to ExportMeta, then writes its unknown field "u" and closes it. The pointer must be set
  // afterwards even though nothing in the record was recognised.
  w.PutUint(1), w.PutUint(1), w.PutBytes("u"), w.PutUint(0);
  w.PutUint(0);
  ASSERT_TRUE(w.EndMessage());
  auto list = decode(w.Bytes());
  ASSERT_TRUE(list) << list.error().text;
  ASSERT_TRUE(list->ExportMeta);
  EXPECT_EQ(*list->ExportMeta, ExportMeta{});
}

// A field "Deep" whose type is a chain of depth nested lists.
std::vector<uint8_t> deepDefinitions(int depth) {
  StreamWriter w;
  const std::vector<FieldEntry> top = {{"TotalAlbums", 2}, {"Deep", 1000}};
  EXPECT_TRUE(w.DefineRecord(64, "", top));
  // Each list has the next id as its element and the last has 6. With depth 3 the chain runs 1000,
  // 1001, 1002, 6.
  for (int i = 0; i < depth; ++i) EXPECT_TRUE(w.DefineList(1000 + i, "", i + 1 < depth ? 1001 + i : 6));
  w.BeginMessage();
  w.PutInt(64);
  // Deep is left out of the value, so the nesting exists in the definitions alone.
  w.PutUint(1), w.PutInt(1);
  EXPECT_TRUE(w.EndMessage());
  return w.TakeBytes();
}

// A record type that holds a list of itself, and a value nested depth levels deep.
std::vector<uint8_t> deepValue(int depth) {
  StreamWriter w;
  const std::vector<FieldEntry> top = {{"TotalAlbums", 2}, {"Tree", 70}};
  const std::vector<FieldEntry> node = {{"Kids", 71}};
  EXPECT_TRUE(w.DefineRecord(64, "", top));
  EXPECT_TRUE(w.DefineRecord(70, "Node", node));
  EXPECT_TRUE(w.DefineList(71, "", 70));
  w.BeginMessage();
  w.PutInt(64);
  w.PutUint(1), w.PutInt(1);
  w.PutUint(1);
  // Each round writes the step to Kids and a count of one, which opens the next node inside the
  // current one.
  for (int i = 0; i < depth; ++i) w.PutUint(1), w.PutUint(1);
  for (int i = 0; i < depth; ++i) w.PutUint(0);
  // There are depth + 1 nodes, counting Tree itself, so one more 0 is needed than the loop wrote.
  // With depth 2 that makes three zeros. The top record ends with its message.
  w.PutUint(0);
  EXPECT_TRUE(w.EndMessage());
  return w.TakeBytes();
}

// Puts a one-byte count before hand-made content. The content must stay below 128 bytes, because a
// larger first byte announces a count of several bytes.
std::vector<uint8_t> rawMessage(std::vector<uint8_t> content) {
  content.insert(content.begin(), static_cast<uint8_t>(content.size()));
  return content;
}

// Holds the nesting limits from below; the depth of 5000 in the next test holds them from above.
TEST(StreamReader, AcceptsModerateNesting) {
  EXPECT_TRUE(decode(deepDefinitions(50)));
  EXPECT_TRUE(decode(deepValue(30)));
}

TEST(StreamReader, RefusesMalformedStreams) {
  const std::vector<FieldEntry> albumList = {{"TotalAlbums", 2}, {"Albums", 65}};
  auto definitions = [&](StreamWriter& w) {
    EXPECT_TRUE(w.DefineRecord(64, "AlbumList", albumList));
    EXPECT_TRUE(w.DefineList(65, "", 66));
    const std::vector<FieldEntry> album = {{"Artist", 6}};
    EXPECT_TRUE(w.DefineRecord(66, "", album));
  };
  // Builds a stream with sound definitions and a value message under the caller's control, so a
  // refusal comes from the value. Albums is field 2 here, hence the step of 2 in the album count
  // case.
  auto withValue = [&](const std::function<void(StreamWriter&)>& put) {
    StreamWriter w;
    definitions(w);
    w.BeginMessage();
    put(w);
    EXPECT_TRUE(w.EndMessage());
    return w.TakeBytes();
  };
  struct Case {
    std::string name;
    std::vector<uint8_t> stream;
    std::string error;  // a part of the expected error text
  };
  StreamWriter justDefinitions;
  definitions(justDefinitions);
  StreamWriter id30;
  // The writer takes an id of 30 without complaint, so the refusal has to come from the reader.
  ASSERT_TRUE(id30.DefineRecord(30, "", albumList));
  StreamWriter twice;
  definitions(twice);
  ASSERT_TRUE(twice.DefineRecord(64, "", albumList));
  StreamWriter extra;
  extra.BeginMessage();
  // The three zeros close the nested parts of the definition, and the zero on the next line is one
  // byte too many inside the message.
  extra.PutInt(-64), extra.PutUint(3), extra.PutUint(1), extra.PutUint(0), extra.PutUint(0), extra.PutUint(0);
  extra.PutUint(0);
  ASSERT_TRUE(extra.EndMessage());

  // A first byte of 0x80 or more means 256 minus it bytes follow, highest first. 0xF7 announces
  // nine, one more than 64 bits hold. 0xFB announces five, and 02 00 00 00 00 is 2^33: too large
  // as a message count, and as a signed type id it halves to 2^32. 0x20 promises 32 bytes where
  // two follow. The large counts stand in messages that end almost at once.
  const std::vector<Case> cases = {
      {"no input", {}, "end of input"},
      {"definitions only", justDefinitions.Bytes(), "unexpected end of input"},
      {"artist as an integer",
       albumStream({{"Artist", 2}}, [](StreamWriter& w) { w.PutUint(1), w.PutInt(3), w.PutUint(0); }),
       "Artist"},
      {"definition of id 30", id30.Bytes(), "30"},
      {"second definition of 64", twice.Bytes(), "64"},
      {"bytes after a definition", extra.Bytes(), "extra bytes"},
      {"field with an empty name", albumStream({{"", 6}}, [](StreamWriter& w) { w.PutUint(0); }),
       "empty name"},
      {"undefined value type", withValue([](StreamWriter& w) { w.PutInt(90); }), "not defined"},
      {"value of a list type", withValue([](StreamWriter& w) { w.PutInt(65); }), "not a record"},
      {"nothing in common",
       [] {
         StreamWriter w;
         const std::vector<FieldEntry> other = {{"Other", 2}};
         EXPECT_TRUE(w.DefineRecord(64, "", other));
         w.BeginMessage(), w.PutInt(64), w.PutUint(0);
         EXPECT_TRUE(w.EndMessage());
         return w.TakeBytes();
       }(),
       "no fields in common"},
      {"unknown field of an undefined type",
       albumStream({{"Artist", 6}, {"Later", 99}}, [](StreamWriter& w) { w.PutUint(0); }),
       "99 is not defined"},
      {"field number past the definition",
       withValue([](StreamWriter& w) { w.PutInt(64), w.PutUint(5), w.PutInt(1); }), "out of range"},
      {"hostile album count",
       withValue([](StreamWriter& w) { w.PutInt(64), w.PutUint(2), w.PutUint(uint64_t{1} << 40); }),
       "count"},
      {"hostile text length",
       albumStream({{"Artist", 6}}, [](StreamWriter& w) { w.PutUint(1), w.PutUint(1u << 30); }),
       "count"},
      {"hostile list count in a skipped field",
       albumStream({{"Tags", 65}}, [](StreamWriter& w) { w.PutUint(1), w.PutUint(1u << 31); }),
       "count"},
      {"integer longer than eight bytes", rawMessage({0xF7, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
       "invalid unsigned integer"},
      {"message count of 2^33", {0xFB, 0x02, 0x00, 0x00, 0x00, 0x00}, "too large"},
      {"message longer than the input", {0x20, 0xFF, 0x80}, "unexpected end"},
      {"type id beyond 32 bits", rawMessage({0xFB, 0x02, 0x00, 0x00, 0x00, 0x00}), "type id"},
      {"deeply nested definitions", deepDefinitions(5000), "nested too deeply"},
      {"deeply nested values", deepValue(5000), "nested too deeply"},
  };
  for (const Case& c : cases) {
    auto result = decode(c.stream);
    ASSERT_FALSE(result) << c.name;
    EXPECT_NE(result.error().text.find(c.error), std::string::npos)
        << c.name << ": " << result.error().text;
  }
}

// A list of `count` albums, each written by `putAlbum` (the album's fields and closing 0).
std::vector<uint8_t> manyAlbums(uint64_t count, const std::function<void(StreamWriter&, uint64_t)>& putAlbum) {
  StreamWriter w;
  const std::vector<FieldEntry> top = {{"TotalAlbums", 2}, {"Albums", 65}};
  const std::vector<FieldEntry> album = {{"ID", 6}, {"Tracks", 67}};
  const std::vector<FieldEntry> track = {{"Name", 6}};
  EXPECT_TRUE(w.DefineRecord(64, "", top));
  EXPECT_TRUE(w.DefineList(65, "", 66));
  EXPECT_TRUE(w.DefineRecord(66, "", album));
  EXPECT_TRUE(w.DefineList(67, "", 68));
  EXPECT_TRUE(w.DefineRecord(68, "", track));
  w.BeginMessage();
  w.PutInt(64);
  // TotalAlbums is skipped with a step of 2. The count is honest: the loop writes that many
  // albums, so a refusal cannot come from missing bytes.
  w.PutUint(2), w.PutUint(count);  // Albums
  for (uint64_t i = 0; i < count; ++i) putAlbum(w, i);
  w.PutUint(0);
  EXPECT_TRUE(w.EndMessage());
  return w.TakeBytes();
}

// Many tiny elements, each of which would become a full record, cannot make a small stream take
// a lot of memory: the reader refuses what the stream's size cannot account for, before making
// any of it. Sparse but real content still reads.
TEST(StreamReader, RefusesMoreRecordsThanTheStreamCanHold) {
  const auto emptyAlbum = [](StreamWriter& w, uint64_t) { w.PutUint(0); };
  const auto albumWithEmptyTracks = [](StreamWriter& w, uint64_t) {
    // A step of 2 passes over ID. Each track is then a lone closing 0, one byte in the stream.
    w.PutUint(2), w.PutUint(200000);  // Tracks
    for (int i = 0; i < 200000; ++i) w.PutUint(0);
    w.PutUint(0);
  };
  // Albums holding nothing but an ID are about the sparsest a real export gets.
  const auto idOnly = [](StreamWriter& w, uint64_t i) {
    // An album takes 39 bytes: field step, text length, 36 characters and closing 0. 50,000 of
    // them make about 1.95 MB, against 20,000 bytes for the refused 20,000 empty albums.
    w.PutUint(1), w.PutBytes(fmt::format("{:08x}-0000-4000-8000-000000000000", i)), w.PutUint(0);
  };
  // A record definition with a great many unnamed field entries (each one byte).
  StreamWriter entries;
  entries.BeginMessage();
  entries.PutInt(-64), entries.PutUint(3), entries.PutUint(1), entries.PutUint(0), entries.PutUint(1);
  entries.PutUint(1000000);
  // These entries have no name, which the malformed streams test expects to fail as "empty name".
  // The size error expected here therefore has to be raised before the entries are examined.
  for (int i = 0; i < 1000000; ++i) entries.PutUint(0);
  entries.PutUint(0), entries.PutUint(0);
  ASSERT_TRUE(entries.EndMessage());

  struct Case {
    std::string name;
    std::vector<uint8_t> stream;
    std::string error;  // empty: reads
  };
  const std::vector<Case> cases = {
      {"20,000 empty albums", manyAlbums(20000, emptyAlbum), "the file claims more albums than it can hold"},
      {"200,000 empty tracks", manyAlbums(1, albumWithEmptyTracks), "the file claims more tracks than it can hold"},
      {"a million field entries", entries.Bytes(), "the file claims more type definitions than it can hold"},
      {"4,000 empty albums, within the allowance", manyAlbums(4000, emptyAlbum), ""},
      {"50,000 albums with only an ID", manyAlbums(50000, idOnly), ""},
  };
  for (const Case& c : cases) {
    auto result = decode(c.stream);
    if (c.error.empty()) {
      EXPECT_TRUE(result) << c.name << ": " << result.error().text;
    } else {
      ASSERT_FALSE(result) << c.name;
      EXPECT_EQ(result.error().text, c.error) << c.name;
    }
  }
}

// Cuts between two messages are covered as well as cuts inside one: without its value message a
// stream is incomplete, however whole its definitions are.
TEST(StreamReader, EveryTruncationOfAStreamIsACleanError) {
  StreamWriter writer;
  AlbumList list = test::ExampleList();
  list.ExportMeta = std::make_shared<ExportMeta>(ExportMeta{5, "v", "u", "h"});
  ASSERT_TRUE(writer.Encode(list));
  const std::vector<uint8_t>& stream = writer.Bytes();
  for (size_t length = 0; length < stream.size(); ++length) {
    // Iterators do not convert to bytes, so the braces select the range constructor and each
    // prefix becomes a vector of its own, ending exactly at the cut.
    EXPECT_FALSE(decode({stream.begin(), stream.begin() + length})) << "length " << length;
  }
  // The last record of this stream has no closing 0, so for cuts near its end the message count is
  // what reveals the missing bytes.
  auto foreign = foreignStream();
  for (size_t length = 0; length < foreign.size(); ++length) {
    EXPECT_FALSE(decode({foreign.begin(), foreign.begin() + length})) << "length " << length;
  }
}

}  // namespace
}  // namespace mirolt::api
