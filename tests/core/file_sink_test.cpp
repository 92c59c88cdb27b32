#include "core/file_sink.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mirolt::core {
namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class FileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mirolt-file-sink-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path dir_;
};

TEST_F(FileSinkTest, AppendsWritesOverAndReadsBack) {
  const fs::path path = dir_ / "out.bin";
  std::ofstream(path) << "old content that is longer";
  auto sink = FileSink::Create(path.string());
  ASSERT_TRUE(sink) << sink.error().text;
  EXPECT_EQ(sink->Size(), 0u);
  ASSERT_TRUE(sink->Append(bytesOf("abc")));
  ASSERT_TRUE(sink->Append(bytesOf("def")));
  std::array<uint8_t, 4> read{};
  ASSERT_TRUE(sink->ReadAt(1, read));
  EXPECT_EQ(std::string(read.begin(), read.end()), "bcde");
  // Writing after reading, and appending after writing over.
  ASSERT_TRUE(sink->WriteAt(1, bytesOf("X")));
  ASSERT_TRUE(sink->Append(bytesOf("g")));
  ASSERT_TRUE(sink->WriteAt(5, bytesOf("YZ!")));
  EXPECT_EQ(sink->Size(), 8u);
  ASSERT_TRUE(sink->Close());
  EXPECT_EQ(contentOf(path), "aXcdeYZ!");
}

TEST_F(FileSinkTest, CannotCreateAFileInAMissingFolder) {
  const std::string path = (dir_ / "missing" / "out.bin").string();
  auto sink = FileSink::Create(path);
  ASSERT_FALSE(sink);
  EXPECT_EQ(sink.error().text, "cannot write " + path);
}

}  // namespace
}  // namespace mirolt::core
