#include "model/api/export_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "core/byte_source.h"

#include "model/api/stream_writer.h"
#include "model/record_helpers.h"

namespace mirolt::api {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ExportFile, FramesTheStreamBetweenPrefixAndSuffix) {
  const AlbumList list = test::ExampleList();
  auto file = list.ExportAsBinary();
  ASSERT_TRUE(file);
  StreamWriter writer;
  ASSERT_TRUE(writer.Encode(list));
  std::vector<uint8_t> expected = bytesOf("MIROLT");
  expected.insert(expected.end(), writer.Bytes().begin(), writer.Bytes().end());
  for (char c : std::string_view("251225")) expected.push_back(static_cast<uint8_t>(c));
  EXPECT_EQ(*file, expected);

  auto back = ImportToAlbumList(*file);
  ASSERT_TRUE(back) << back.error().text;
  test::ExpectSameList(*back, list);
}

// Covers left in the file: every other field reads as when copied, Art stays empty and its range
// holds exactly the text the copy would have had, wherever the album sits in the list.
TEST(ExportFile, LeavesCoversInTheFileAndSaysWhereTheyLie) {
  AlbumList list = test::ExampleList();
  const std::vector<std::string> covers = {"data:image/png;base64,iVBORw0KGgo=", "", std::string(70000, 'Q')};
  for (size_t i = 0; i < covers.size(); ++i) {
    auto album = std::make_shared<Album>(*list.Albums[0]);
    album->ID = "c" + std::to_string(i);
    album->Art = covers[i];
    list.Albums.push_back(album);
  }
  const std::vector<uint8_t> file = *list.ExportAsBinary();

  auto copied = ImportToAlbumList(file);
  auto left = ImportToAlbumList(file, ArtText::LeaveInFile);
  ASSERT_TRUE(copied && left);
  ASSERT_EQ(left->Albums.size(), list.Albums.size());
  for (size_t i = 0; i < list.Albums.size(); ++i) {
    const Album& album = *left->Albums[i];
    EXPECT_EQ(copied->Albums[i]->ArtInFile, FileRange{}) << i;
    EXPECT_TRUE(album.Art.empty()) << i;
    ASSERT_LE(album.ArtInFile.Offset + album.ArtInFile.Length, file.size()) << i;
    const std::string inFile(file.begin() + static_cast<std::ptrdiff_t>(album.ArtInFile.Offset),
                             file.begin() + static_cast<std::ptrdiff_t>(album.ArtInFile.Offset + album.ArtInFile.Length));
    EXPECT_EQ(inFile, list.Albums[i]->Art) << i;
    Album restored = album;
    restored.Art = inFile;
    test::ExpectSameAlbum(restored, *copied->Albums[i]);
  }
}

TEST(ExportFile, RefusesBadFrames) {
  const std::vector<uint8_t> good = *test::ExampleList().ExportAsBinary();
  auto lastDigit = good;
  lastDigit.back() = '6';
  auto lowerPrefix = good;
  lowerPrefix[0] = 'm';
  auto appended = good;
  appended.push_back('\n');

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "data too short"},
      {"eleven bytes", bytesOf("MIROLT25122"), "data too short"},
      {"twelve bytes, empty stream", bytesOf("MIROLT251225"), "end of input"},
      {"lower-case prefix", lowerPrefix, "invalid prefix"},
      {"one suffix digit off", lastDigit, "invalid suffix"},
      {"bytes after the suffix", appended, "invalid suffix"},
  };
  for (const Case& c : cases) {
    auto result = ImportToAlbumList(c.bytes);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().text, c.error) << c.name;
  }
}

// A file cut short tells, through the lengths its messages announce, how large it should be, as
// long as the cut falls inside the album list's message: the type definitions before it say
// nothing about the whole.
TEST(ExportFile, ACutShortFileTellsTheSizeItShouldHave) {
  AlbumList list = test::ExampleList();
  list.Albums[0]->Art = std::string(10000, 'Q');
  const std::vector<uint8_t> whole = *list.ExportAsBinary();
  auto firstBytes = [&whole](size_t count) { return std::vector<uint8_t>(whole.begin(), whole.begin() + count); };
  auto appended = whole;
  appended.push_back('\n');
  auto otherSuffix = whole;
  otherSuffix.back() = '6';

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::optional<uint64_t> announced;
  };
  const std::vector<Case> cases = {
      {"one suffix byte missing", firstBytes(whole.size() - 1), whole.size()},
      {"no suffix", firstBytes(whole.size() - 6), whole.size()},
      {"cut inside the cover", firstBytes(whole.size() - 5000), whole.size()},
      {"cut among the type definitions", firstBytes(9), std::nullopt},
      {"the prefix alone", firstBytes(6), std::nullopt},
      {"whole", whole, std::nullopt},
      {"another suffix", otherSuffix, std::nullopt},
      {"bytes after the suffix", appended, std::nullopt},
      {"no export", std::vector<uint8_t>(200, 'x'), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnnouncedExportSize(core::MemoryBytes(c.bytes)), c.announced) << c.name;
  }
}

TEST(ExportFile, ReadsOnlyTheFirstValue) {
  StreamWriter writer;
  ASSERT_TRUE(writer.Encode(test::ExampleList()));
  std::vector<uint8_t> file = bytesOf("MIROLT");
  file.insert(file.end(), writer.Bytes().begin(), writer.Bytes().end());
  // A second value message of the same type, and then garbage that is never looked at.
  file.insert(file.end(), {0x04, 0xFF, 0x80, 0x01, 0x0A, 0xFF, 0xFF});
  for (char c : std::string_view("251225")) file.push_back(static_cast<uint8_t>(c));
  auto list = ImportToAlbumList(file);
  ASSERT_TRUE(list) << list.error().text;
  EXPECT_EQ(list->TotalAlbums, 1);
}

// Bytes that are not in memory: the reader has to ask for each piece, and this source notes
// how much it was asked for at once.
class ReadOnDemand final : public core::ByteSource {
 public:
  explicit ReadOnDemand(const std::vector<uint8_t>& bytes) : memory_(bytes) {}
  uint64_t Size() const override { return memory_.Size(); }
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const override {
    reads.push_back(into.size());
    return memory_.ReadAt(offset, into);
  }
  mutable std::vector<size_t> reads;

 private:
  core::MemoryBytes memory_;
};

// The reader never holds the whole input: it reads through its buffer, and only a text longer
// than the buffer is read in one piece, straight into that text.
TEST(ExportFile, ReadsASourceThroughItsBufferAndLongTextsDirectly) {
  AlbumList list;
  for (int i = 0; i < 40; ++i) {
    auto album = std::make_shared<Album>();
    album->Artist = "Artist " + std::to_string(i);
    album->Art = "data:image/jpeg;base64," + std::string(i % 2 ? 1000 : 9000, static_cast<char>('A' + i % 26));
    list.Albums.push_back(album);
  }
  const std::vector<uint8_t> file = *list.ExportAsBinary();
  ReadOnDemand source(file);
  constexpr size_t kBuffer = 4096;
  auto back = ImportToAlbumList(source, kBuffer);
  ASSERT_TRUE(back) << back.error().text;
  test::ExpectSameList(*back, list);

  const size_t longText = list.Albums[0]->Art.size();
  size_t read = 0;
  size_t direct = 0;
  for (size_t length : source.reads) {
    EXPECT_LE(length, longText);
    if (length > kBuffer) ++direct;
    read += length;
  }
  EXPECT_GE(direct, 1u);
  // Each byte is read about once: a buffer refilled early reads a few bytes again.
  EXPECT_LT(read, file.size() + file.size() / 10);
}

TEST(ExportFile, EveryPrefixOfAnExportIsACleanError) {
  AlbumList list = test::ExampleList();
  list.ExportMeta = std::make_shared<ExportMeta>(ExportMeta{1, "1", "user", "hash"});
  const std::vector<uint8_t> file = *list.ExportAsBinary();
  const size_t payload = file.size() - 12;
  for (size_t length = 0; length < file.size(); ++length) {
    EXPECT_FALSE(ImportToAlbumList(std::span(file).first(length))) << "prefix " << length;
    // The same prefix of the stream, framed properly, reaches the stream decoder.
    if (length <= payload) {
      std::vector<uint8_t> framed(file.begin(), file.begin() + 6 + length);
      framed.insert(framed.end(), file.end() - 6, file.end());
      if (length < payload) EXPECT_FALSE(ImportToAlbumList(framed)) << "stream prefix " << length;
    }
  }
}

}  // namespace
}  // namespace mirolt::api
