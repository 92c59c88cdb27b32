/*
 * Checks decoding of export files from disk, and the file access beneath it, using files written
 * into a temporary folder. The decoding tests compare the returned result with the captured log:
 * success is silent, and a failure gives one line. The last test works on FileBytes directly and
 * measures whether released parts of a file really leave the process's memory.
 */
#include "importer/binary-importer.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "importer/file-bytes.h"

#include "support/log_capture.h"

namespace mirolt::importer {
namespace {

class BinaryImporter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test processes that run side by side out of each other's
    // folder.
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
  // The total differs from the one album in the list on purpose: both must come back as stored,
  // neither derived from the other.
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

TEST_F(BinaryImporter, LogsAndReturnsEachKindOfFailure) {
  const std::string missing = (dir_ / "missing.mrlt").string();
  const std::string shortFile = write("short.mrlt", {'M', 'I', 'R'});
  const std::string badPrefix = write("bad.mrlt", std::vector<uint8_t>(20, 'x'));
  const std::string empty = write("empty.mrlt", {});
  struct Case {
    std::string path;
    std::string error;
    std::string line;
  };
  const std::vector<Case> cases = {
      {missing, "open " + missing + ": No such file or directory",
       "Error reading file: open " + missing + ": No such file or directory\n"},
      {shortFile, "data too short", "Error decoding file: data too short\n"},
      {empty, "data too short", "Error decoding file: data too short\n"},
      {badPrefix, "invalid prefix", "Error decoding file: invalid prefix\n"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the lines of earlier cases out of the comparison.
    test::LogCapture log;
    auto decoded = Decode(c.path);
    ASSERT_FALSE(decoded) << c.path;
    EXPECT_EQ(decoded.error().text, c.error);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

#ifndef _WIN32
TEST_F(BinaryImporter, DecodesAFileThatCannotBeMapped) {
  api::AlbumList list;
  list.TotalAlbums = 3;
  const auto bytes = *list.ExportAsBinary();
  const std::string fifo = (dir_ / "pipe.mrlt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading blocks until a writer opens it, and the other way round, so the
  // writing needs a thread of its own.
  std::thread writer([&] { write("pipe.mrlt", bytes); });
  auto decoded = Decode(fifo);
  // The join comes before the assertion: an early return with the thread still joinable would end
  // the whole test program.
  writer.join();
  ASSERT_TRUE(decoded) << decoded.error().text;
  EXPECT_EQ(decoded->TotalAlbums, 3);
}
#endif

long residentFileKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The eight characters of the label are skipped; stol then passes over the blanks and stops at
    // the unit, so "RssFile: 5120 kB" gives 5120. Where the system has no such entry the result is
    // -1.
    if (line.starts_with("RssFile:")) return std::stol(line.substr(8));
  }
  return -1;
}

// Read bytes given back leave the process's memory but still read the same.
TEST_F(BinaryImporter, ReleasedBytesLeaveMemoryAndStillRead) {
  std::vector<uint8_t> content(16 << 20);
  // The multiplication varies the pattern from page to page, so bytes read from a wrong offset
  // would not match.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  auto file = FileBytes::Open(write("big.bin", content));
  ASSERT_TRUE(file) << file.error().text;
  auto bytes = file->Bytes();
  // Comparing the content also touches each page, which brings the file into memory. Without that
  // there would be nothing to measure being released.
  ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), content.begin(), content.end()));

  const long before = residentFileKilobytes();
  file->ReleaseBefore(12 << 20);
  const long after = residentFileKilobytes();
  // Releasing 12 MiB should free 12288 kB; asking for 11264 leaves 1 MiB of slack for pages that
  // come and go elsewhere.
  if (before >= 0) EXPECT_GE(before - after, 11 << 10) << before << " kB before, " << after << " after";
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), content.begin(), content.end()));
}

}  // namespace
}  // namespace mirolt::importer
