/*
 * Writes small files into a temporary directory and checks how RegularFile and ReadRegularFile
 * open, limit and read them, and how a file that shrinks after opening is reported. Errors are
 * compared as whole strings, so their wording is part of what is tested. MemoryBytes, which offers
 * the same kind of offset reads over bytes already in memory, is checked at the end.
 */
#include "core/regular_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <vector>

namespace mirolt::core {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    // Tests within one process reuse the name, which is why TearDown removes the directory with
    // its contents.
    dir_ = fs::temp_directory_path() / ("mirolt-regular-file-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& content) {
    const auto path = (dir_ / name).string();
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path dir_;
};

TEST_F(RegularFileTest, ReadsWhatIsThereAtAnyOffset) {
  const std::string path = write("ten.bin", "0123456789");
  auto file = RegularFile::Open(path);
  ASSERT_TRUE(file) << file.error().text;
  EXPECT_EQ(file->Size(), 10u);
  std::vector<uint8_t> part(4);
  // The span's length sets how much is read: four bytes from offset 3 are the digits 3 to 6.
  ASSERT_TRUE(file->ReadAt(3, part));
  EXPECT_EQ(std::string(part.begin(), part.end()), "3456");
  EXPECT_TRUE(file->CheckUnchanged());
  EXPECT_FALSE(file->ReadFailed());

  // The limit is inclusive: ten bytes pass a limit of 10, while the eleven-byte file in the next
  // test is refused by it.
  auto whole = ReadRegularFile(path, 10);
  ASSERT_TRUE(whole) << whole.error().text;
  EXPECT_EQ(*whole, "0123456789");
}

#ifndef _WIN32
// None of these may block or read without end: each is refused at once by name.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileOrTooLarge) {
  const std::string fifo = (dir_ / "pipe").string();
  // Nothing opens the writing end, so a plain blocking open for reading would wait here for good.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir_.string();
  const std::string missing = (dir_ / "missing").string();
  const std::string eleven = write("eleven.bin", "01234567890");
  struct Case {
    std::string path;
    uint64_t limit;
    std::string error;
  };
  const std::vector<Case> cases = {
      {folder, RegularFile::kNoLimit, "open " + folder + ": not a regular file"},
      {fifo, RegularFile::kNoLimit, "open " + fifo + ": not a regular file"},
      {"/dev/zero", RegularFile::kNoLimit, "open /dev/zero: not a regular file"},
      {"/dev/null", RegularFile::kNoLimit, "open /dev/null: not a regular file"},
      {missing, RegularFile::kNoLimit, "open " + missing + ": No such file or directory"},
      {eleven, 10, "open " + eleven + ": larger than 10 bytes"},
  };
  // Both entry points must refuse each path with the same text, so callers see one message
  // whichever they use.
  for (const Case& c : cases) {
    auto file = RegularFile::Open(c.path, c.limit);
    ASSERT_FALSE(file) << c.path;
    EXPECT_EQ(file.error().text, c.error);
    auto whole = ReadRegularFile(c.path, c.limit);
    ASSERT_FALSE(whole) << c.path;
    EXPECT_EQ(whole.error().text, c.error);
  }
}
#endif

TEST_F(RegularFileTest, AFileShortenedAfterOpeningFailsToReadInsteadOfFaulting) {
  const std::string path = write("long.bin", std::string(1 << 16, 'x'));
  auto file = RegularFile::Open(path);
  ASSERT_TRUE(file) << file.error().text;
  fs::resize_file(path, 100);

  std::vector<uint8_t> head(100);
  EXPECT_TRUE(file->ReadAt(0, head));
  std::vector<uint8_t> tail(1000);
  // Counted from the 65536 bytes written, the tail starts at 65536 - 1000 = 64536, far past the
  // 100 bytes left.
  auto read = file->ReadAt(file->Size() - tail.size(), tail);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().text, "read " + path + ": the file was shortened while it was read");
  EXPECT_TRUE(file->ReadFailed());
  auto unchanged = file->CheckUnchanged();
  ASSERT_FALSE(unchanged);
  EXPECT_EQ(unchanged.error().text, "read " + path + ": the file changed while it was read");
}

TEST(MemoryBytes, ReadsWithinItsBytesOnly) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4};
  MemoryBytes source(bytes);
  std::vector<uint8_t> two(2);
  ASSERT_TRUE(source.ReadAt(2, two));
  EXPECT_EQ(two, (std::vector<uint8_t>{3, 4}));
  // Offset 3 plus two bytes passes the end at 4, and the read is refused rather than cut short.
  EXPECT_FALSE(source.ReadAt(3, two));
  // The same address shows that the source views the bytes without copying them, so the vector has
  // to outlive it.
  EXPECT_EQ(source.InMemory().data(), bytes.data());
}

}  // namespace
}  // namespace mirolt::core
