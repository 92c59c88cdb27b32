#include "importer/binary_importer.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/regular_file.h"
#include "model/api/export_file.h"

#include "support/log_capture.h"

namespace mirolt::importer {
namespace {

class BinaryImporter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("mirolt-binary-importer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(BinaryImporter, DecodesAGoodFileWithoutLogging) {
  api::AlbumList list;
  list.TotalAlbums = 2;
  list.Albums.push_back(std::make_shared<api::Album>());
  list.Albums[0]->Artist = "Ärtist";
  const auto path = write("good.mrlt", *list.ExportAsBinary());

  test::LogCapture log;
  auto decoded = Decode(path);
  ASSERT_TRUE(decoded) << decoded.error().text;
  EXPECT_EQ(decoded->TotalAlbums, 2);
  ASSERT_EQ(decoded->Albums.size(), 1u);
  EXPECT_EQ(decoded->Albums[0]->Artist, "Ärtist");
  EXPECT_TRUE(log.Lines().empty());
}

// The covers stay in the file: the records say where each lies, and the file that came with them
// reads those bytes back.
TEST_F(BinaryImporter, LeavesCoversInTheFile) {
  api::AlbumList list;
  for (const char* art : {"data:image/png;base64,AAAA", "", "data:,QUJD"}) {
    list.Albums.push_back(std::make_shared<api::Album>());
    list.Albums.back()->Art = art;
  }
  const auto bytes = *list.ExportAsBinary();
  auto decoded = Decode(write("covers.mrlt", bytes));
  ASSERT_TRUE(decoded) << decoded.error().text;
  ASSERT_TRUE(decoded->ArtFile);
  ASSERT_EQ(decoded->Albums.size(), list.Albums.size());
  for (size_t i = 0; i < list.Albums.size(); ++i) {
    const api::Album& album = *decoded->Albums[i];
    EXPECT_TRUE(album.Art.empty());
    std::string text(album.ArtInFile.Length, '\0');
    ASSERT_TRUE(decoded->ArtFile->ReadAt(album.ArtInFile.Offset, {reinterpret_cast<uint8_t*>(text.data()), text.size()}));
    EXPECT_EQ(text, list.Albums[i]->Art);
  }
}

TEST_F(BinaryImporter, LogsAndReturnsEachKindOfFailure) {
  const std::string missing = (dir_ / "missing.mrlt").string();
  const std::string shortFile = write("short.mrlt", {'M', 'I', 'R'});
  const std::string badPrefix = write("bad.mrlt", std::vector<uint8_t>(20, 'x'));
  const std::string empty = write("empty.mrlt", {});
  const std::string folder = dir_.string();
  // 20 KB that announce 20,000 albums, each a single closing byte: decoded in full they would
  // take over 10 MB.
  api::AlbumList empties;
  for (int i = 0; i < 20000; ++i) empties.Albums.push_back(std::make_shared<api::Album>());
  const std::string crafted = write("empties.mrlt", *empties.ExportAsBinary());
  struct Case {
    std::string path;
    std::string error;
    std::string line;
  };
  std::vector<Case> cases = {
      {missing, "open " + missing + ": No such file or directory",
       "Error reading file: open " + missing + ": No such file or directory\n"},
      {shortFile, "data too short", "Error decoding file: data too short\n"},
      {empty, "data too short", "Error decoding file: data too short\n"},
      {badPrefix, "invalid prefix", "Error decoding file: invalid prefix\n"},
      {crafted, "the file claims more albums than it can hold",
       "Error decoding file: the file claims more albums than it can hold\n"},
      // A folder's size reads as a huge number; it must be refused before anything is sized by it.
      {folder, "open " + folder + ": not a regular file",
       "Error reading file: open " + folder + ": not a regular file\n"},
  };
#ifndef _WIN32
  // A pipe would block until a writer comes, a device would be read without end.
  const std::string fifo = (dir_ / "pipe.mrlt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& special : {fifo, std::string("/dev/zero")}) {
    cases.push_back({special, "open " + special + ": not a regular file",
                     "Error reading file: open " + special + ": not a regular file\n"});
  }
#endif
  for (const Case& c : cases) {
    test::LogCapture log;
    auto decoded = Decode(c.path);
    ASSERT_FALSE(decoded) << c.path;
    EXPECT_EQ(decoded.error().text, c.error);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

api::AlbumList listWithCovers(int albums, size_t coverBytes) {
  api::AlbumList list;
  for (int i = 0; i < albums; ++i) {
    auto album = std::make_shared<api::Album>();
    album->Artist = "Artist " + std::to_string(i);
    album->Art = std::string(coverBytes, static_cast<char>('A' + i % 26));
    list.Albums.push_back(album);
  }
  return list;
}

// Reads through an open file and shortens the file on disk when the given read comes.
class ShortenedWhileRead final : public core::ByteSource {
 public:
  ShortenedWhileRead(const core::RegularFile& file, std::string path, int onRead, uint64_t toLength)
      : file_(file), path_(std::move(path)), onRead_(onRead), toLength_(toLength) {}
  uint64_t Size() const override { return file_.Size(); }
  Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const override {
    if (reads_++ == onRead_) std::filesystem::resize_file(path_, toLength_);
    return file_.ReadAt(offset, into);
  }

 private:
  const core::RegularFile& file_;
  std::string path_;
  int onRead_;
  uint64_t toLength_;
  mutable int reads_ = 0;
};

// A sync tool or a second download may shorten the file in place: the read ends in an error
// that says so, where a mapped file would have ended the process.
TEST_F(BinaryImporter, AFileShortenedBeforeOrWhileItIsReadIsAnError) {
  const auto bytes = *listWithCovers(40, 5000).ExportAsBinary();
  struct Case {
    int onRead;  // 0: before anything is read; the first two reads check the frame
    uint64_t toLength;
  };
  for (const Case c : {Case{0, 100}, Case{0, 0}, Case{4, bytes.size() / 2}, Case{9, bytes.size() - 7}}) {
    const std::string path = write("cut.mrlt", bytes);
    auto file = core::RegularFile::Open(path);
    ASSERT_TRUE(file) << file.error().text;
    ShortenedWhileRead source(*file, path, c.onRead, c.toLength);
    auto decoded = api::ImportToAlbumList(source, 4096);
    ASSERT_FALSE(decoded) << "read " << c.onRead << ", length " << c.toLength;
    EXPECT_EQ(decoded.error().text, "read " + path + ": the file was shortened while it was read");
    EXPECT_TRUE(file->ReadFailed());
  }
}

// The file is read through a small buffer of the reader's own, and covers longer than that
// buffer straight into their texts: every way the pieces fall reads the same as from memory.
TEST_F(BinaryImporter, ReadsAFileThroughABufferSmallerThanItsTexts) {
  const api::AlbumList list = listWithCovers(12, 3000);
  const auto bytes = *list.ExportAsBinary();
  auto file = core::RegularFile::Open(write("covers.mrlt", bytes));
  ASSERT_TRUE(file) << file.error().text;
  for (const size_t buffer : {size_t{16}, size_t{17}, size_t{999}, size_t{3000}, size_t{4096}, size_t{1} << 20}) {
    auto decoded = api::ImportToAlbumList(*file, buffer);
    ASSERT_TRUE(decoded) << buffer << ": " << decoded.error().text;
    ASSERT_EQ(decoded->Albums.size(), list.Albums.size()) << buffer;
    for (size_t i = 0; i < list.Albums.size(); ++i) {
      EXPECT_EQ(decoded->Albums[i]->Artist, list.Albums[i]->Artist) << buffer;
      EXPECT_EQ(decoded->Albums[i]->Art, list.Albums[i]->Art) << buffer;
    }
  }
}

}  // namespace
}  // namespace mirolt::importer
