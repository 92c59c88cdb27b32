#include "importer/binary-importer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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

TEST_F(BinaryImporter, LogsAndReturnsEachKindOfFailure) {
  const std::string missing = (dir_ / "missing.mrlt").string();
  const std::string shortFile = write("short.mrlt", {'M', 'I', 'R'});
  const std::string badPrefix = write("bad.mrlt", std::vector<uint8_t>(20, 'x'));
  struct Case {
    std::string path;
    std::string error;
    std::string line;
  };
  const std::vector<Case> cases = {
      {missing, "open " + missing + ": No such file or directory",
       "Error reading file: open " + missing + ": No such file or directory\n"},
      {shortFile, "data too short", "Error decoding file: data too short\n"},
      {badPrefix, "invalid prefix", "Error decoding file: invalid prefix\n"},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    auto decoded = Decode(c.path);
    ASSERT_FALSE(decoded) << c.path;
    EXPECT_EQ(decoded.error().text, c.error);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
}  // namespace mirolt::importer
