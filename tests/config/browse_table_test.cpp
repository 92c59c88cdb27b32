/*
 * Checks how the optional [Browse] table is loaded and saved. Saving writes the table after the
 * rest of the file when a choice differs from the defaults and leaves it out otherwise, so a file
 * without it must come back byte for byte. The tests start from a document that a save has already
 * written, since only then can bytes be compared. Damaged tables go through Load alone, which must
 * keep the good keys beside a bad one.
 */
#include "config/configuration.h"
#include "config_files.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace mirolt::config {
namespace {

// The blank line in front belongs to the expected text, as this is appended directly to the saved
// document. AlbumOrder is listed although the test does not set it: once the table is written, its
// default "year" is written too.
const std::string kBrowseTable =
    "\n"
    "[Browse]\n"
    "  ArtistOrder = \"albums\"\n"
    "  AlbumOrder = \"year\"\n"
    "  DRBands = [\"low\", \"high\"]\n"
    "  Sources = [\"CD\", \"Blu-ray\"]\n";

// A file as a save writes it, so that saving again must give the same bytes.
std::string savedDocument(const test::ScratchDir& scratch) {
  Configuration config = Load(scratch.Write("seed.toml", test::ValidDocument())).Config;
  EXPECT_TRUE(config.SaveToFile());
  return scratch.Read("seed.toml");
}

TEST(ConfigBrowseTable, FileWithoutTheTableLoadsAndSavesAsBefore) {
  test::ScratchDir scratch;
  const std::string before = savedDocument(scratch);
  mirolt::test::LogCapture log;
  LoadResult loaded = Load(scratch.Write("config.toml", before));
  EXPECT_FALSE(loaded.Err);
  EXPECT_EQ(loaded.Config.Browse, BrowseSettings{});
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  ASSERT_TRUE(loaded.Config.SaveToFile());
  EXPECT_EQ(scratch.Read("config.toml"), before);
}

TEST(ConfigBrowseTable, ChoicesAreWrittenLastAndLoadBack) {
  test::ScratchDir scratch;
  const std::string before = savedDocument(scratch);
  Configuration config = Load(scratch.Write("config.toml", before)).Config;
  config.Browse.ArtistOrder = "albums";
  config.Browse.DRBands = {"low", "high"};
  config.Browse.Sources = {"CD", "Blu-ray"};
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(scratch.Read("config.toml"), before + kBrowseTable);
  EXPECT_EQ(Load(scratch.Path("config.toml")).Config.Browse, config.Browse);

  // Back to the defaults, the table goes and the file is as it was.
  config.Browse = BrowseSettings{};
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(scratch.Read("config.toml"), before);
}

TEST(ConfigBrowseTable, PartialOrDamagedTables) {
  struct Case {
    const char* what;
    std::string table;
    // An empty {} means all defaults, which are "name", "year" and two empty lists.
    BrowseSettings expected;
    bool error;
  };
  // A value of the wrong type sets an error and leaves its own key at the default. With DRBands =
  // [1, 2], ArtistOrder still becomes "dr-low".
  const Case cases[] = {
      {"one key, other case", "[browse]\nalbumorder = \"title\"\n", {"name", "title", {}, {}}, false},
      {"empty lists", "[Browse]\nDRBands = []\nSources = []\n", {}, false},
      {"a list of numbers", "[Browse]\nArtistOrder = \"dr-low\"\nDRBands = [1, 2]\n", {"dr-low", "year", {}, {}}, true},
      {"a text for a list", "[Browse]\nSources = \"CD\"\n", {}, true},
      {"a number for a text", "[Browse]\nArtistOrder = 3\nSources = [\"SACD\"]\n", {"name", "year", {}, {"SACD"}}, true},
  };
  for (const Case& c : cases) {
    test::ScratchDir scratch;
    // The table goes after [Private], the last table of the document, so its header ends that one
    // and no other key changes its table.
    LoadResult loaded = Load(scratch.Write("config.toml", test::ValidDocument() + c.table));
    EXPECT_EQ(loaded.Config.Browse, c.expected) << c.what;
    EXPECT_EQ(loaded.Err.has_value(), c.error) << c.what;
    // The rest of the file is read as usual.
    EXPECT_EQ(loaded.Config.Appearance.BackgroundImage, "mountain") << c.what;
  }
}

}  // namespace
}  // namespace mirolt::config
