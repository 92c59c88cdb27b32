#include "model/api/stream_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "model/api/export_file.h"
#include "model/record_helpers.h"
#include "support/memory_sink.h"

namespace mirolt::api {
namespace {

using test::MemorySink;

// Albums enough for a value message of `albums` × about 250 bytes.
AlbumList longList(int albums) {
  AlbumList list = test::ExampleList();
  list.TotalAlbums = albums;
  list.ExportMeta = std::make_shared<ExportMeta>(ExportMeta{1735084800, "1.4.2", "someone", "00ff"});
  for (int i = 1; i < albums; ++i) {
    auto album = std::make_shared<Album>(*list.Albums[0]);
    album->ID = std::to_string(i);
    album->DRLog = std::string(static_cast<size_t>(200 + i % 50), 'x');
    list.Albums.push_back(album);
  }
  return list;
}

// The list's albums handed over one by one, as a writer of a list too large to hold gets them.
StreamWriter::AlbumSource albumsOf(const AlbumList& list) {
  return [&list, next = size_t{0}]() mutable { return list.Albums[next++]; };
}

TEST(StreamWriterWithSink, WritesTheBytesOfTheWholeList) {
  struct Case {
    std::string name;
    AlbumList list;
    size_t spillBytes;
  };
  const std::vector<Case> cases = {
      {"empty list", AlbumList{}, StreamWriter::kSpillBytes},
      {"one album, held to the end", test::ExampleList(), StreamWriter::kSpillBytes},
      {"one album, spilled before it", test::ExampleList(), 1},
      // The message is spilled after its first album, behind a one-byte gap, and ends at about
      // 75 KB, whose length takes four bytes: the message moves up by three.
      {"gap too small", longList(300), 1},
      {"gap one byte short", longList(300), 300},
      // The moved message is longer than the pieces it is moved in.
      {"gap too small under a long message", longList(5000), 1},
      // Spilled once past 64 KiB: the gap of four bytes is right.
      {"gap wide enough", longList(300), 1 << 16},
      {"never spilled", longList(300), StreamWriter::kSpillBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamWriter whole;
    ASSERT_TRUE(whole.Encode(c.list));
    MemorySink sink;
    StreamWriter streamed(sink, c.spillBytes);
    AlbumList head = c.list;
    head.Albums.clear();
    ASSERT_TRUE(streamed.Encode(head, c.list.Albums.size(), albumsOf(c.list)));
    EXPECT_EQ(sink.bytes, whole.Bytes());
    EXPECT_TRUE(streamed.Bytes().empty());
  }
}

TEST(StreamWriterWithSink, FailsWhenAnAlbumIsMissing) {
  const AlbumList list = longList(3);
  MemorySink sink;
  StreamWriter writer(sink, 1);
  auto done = writer.Encode(AlbumList{}, 4, [&, next = size_t{0}]() mutable {
    return next < list.Albums.size() ? list.Albums[next++] : nullptr;
  });
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error().text, "cannot encode an absent element of Albums");
}

TEST(StreamWriterWithSink, WritesTheExportFileOfTheWholeList) {
  for (const AlbumList& list : {AlbumList{}, longList(300)}) {
    MemorySink sink;
    AlbumList head = list;
    head.Albums.clear();
    ASSERT_TRUE(WriteExportFile(sink, head, list.Albums.size(), albumsOf(list)));
    EXPECT_EQ(sink.bytes, *list.ExportAsBinary());
  }
}

}  // namespace
}  // namespace mirolt::api
