/*
 * Loads configuration files and checks the record, the returned error and the log lines together.
 * Load gives a Configuration even when Err is set, so the values are compared in both cases. A
 * number outside its range is logged and replaced without an error, while a value of the wrong
 * type sets Err and the values around it are still read. A missing file counts as an error but not
 * as a damaged file. The table at the end runs one document per entry, each with its own folder
 * and log capture, so no case sees another's output.
 */
#include "config/configuration.h"
#include "config/path_limit.h"
#include "config/service.h"
#include "config_files.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace mirolt::config {
namespace {

using test::Overrides;
using test::ValidDocument;
using Lines = std::vector<std::string>;

// The log lines are compared as exact text, so the fields must stand in the order in which the
// load reports them. Workspace.MaxDownloadMB is left out because its absence is not reported.
const std::string kAllFields =
    "Workspace.FilePath, Workspace.Api, Workspace.CheckAppUpdates, Appearance.ThemeVariant, "
    "Appearance.BackgroundImage, Appearance.BackgroundImageAlpha, Appearance.AeroBlur, Appearance.AeroAlpha, "
    "Appearance.CornerRadius, Appearance.ButtonAlpha, Appearance.ButtonHoverAlpha, "
    "Appearance.ButtonPressedAlpha, Appearance.Scale, Private.UserID";

// The lines of a file that provides none of the values: no range line about values the file
// never held, one line naming the defaulted fields.
const Lines kNothingReadLines = {"WARN: UserID not set\n", "Configuration: defaults used for " + kAllFields + "\n"};

// Puts a case's own lines in front of a shared block. Lines is an alias of a std type, so
// argument-dependent lookup does not find this operator; it is found because its users are in the
// same namespace.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The full set of defaults, used both for a missing file and for a file whose single value is
// rejected. A changed default has to be changed here as well.
void expectDefaults(const Configuration& c) {
  EXPECT_EQ(c.Workspace.FilePath, "");
  EXPECT_EQ(c.Workspace.Api, kDefaultApiBaseUrl);
  EXPECT_FALSE(c.Workspace.CheckAppUpdates);
  EXPECT_EQ(c.Appearance.ThemeVariant, "auto");
  EXPECT_EQ(c.Appearance.BackgroundImage, "art");
  EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 0.5);
  EXPECT_EQ(c.Appearance.AeroBlur, 20u);
  // The f suffix is needed: 0.8f and the double 0.8 are different numbers and would not compare
  // equal. BackgroundImageAlpha is a double and goes without it.
  EXPECT_EQ(c.Appearance.AeroAlpha, 0.8f);
  EXPECT_EQ(c.Appearance.CornerRadius, 16.0f);
  EXPECT_EQ(c.Appearance.ButtonAlpha, 0.9f);
  EXPECT_EQ(c.Appearance.ButtonHoverAlpha, 0.8f);
  EXPECT_EQ(c.Appearance.ButtonPressedAlpha, 0.9f);
  EXPECT_EQ(c.Appearance.Scale, 1.0f);
  EXPECT_EQ(c.Private.UserID, "");
}

TEST(ConfigLoadTest, MissingFileGivesDefaultsAndNotFoundError) {
  test::ScratchDir scratch;
  const std::string path = scratch.Path("config.toml");
  mirolt::test::LogCapture log;
  LoadResult loaded = Load(path);
  ASSERT_TRUE(loaded.Err);
  EXPECT_TRUE(loaded.FileMissing);
  EXPECT_EQ(loaded.Err->text, "open " + path + ": No such file or directory");
  expectDefaults(loaded.Config);
  // The path is kept although no file is there yet.
  EXPECT_EQ(loaded.Config.ConfigFileLocation(), path);
  // The size is taken from the image in the source tree, so replacing the picture does not break
  // the test.
  EXPECT_EQ(loaded.Config.GetBackgroundImage().size(), QImage(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg").size());
  EXPECT_EQ(loaded.Config.GetBackgroundImage().format(), QImage::Format_RGBA8888);
  EXPECT_FALSE(loaded.Config.UnusableFile()) << "a missing file is no damaged file";
  // The list is exact: unlike a file that exists but holds no values, a missing file gets no line
  // naming the defaulted fields.
  EXPECT_EQ(log.Lines(), (Lines{"No configuration file found: open " + path + ": No such file or directory\n",
                                "WARN: UserID not set\n"}));
}

TEST(ConfigLoadTest, TheConfigurationKeepsNoPixelsAndDecodesTheBackgroundByName) {
  test::ScratchDir scratch;
  mirolt::test::LogCapture log;
  Configuration config = std::move(Load(scratch.Path("config.toml")).Config);
  EXPECT_TRUE(config.HasBackgroundImage());
  const QImage shown = config.GetBackgroundImage();
  ASSERT_FALSE(shown.isNull());

  // Every call decodes afresh: no two images share pixels, and none is held in between.
  const QImage again = config.GetBackgroundImage();
  EXPECT_EQ(again, shown);
  // Both images are still alive and constBits() does not detach, so equal addresses would mean
  // shared pixels, as with a cached image handed out twice.
  EXPECT_NE(again.constBits(), shown.constBits());
  // By name it comes as decoded, ready to draw; the configuration gives it as RGBA.
  EXPECT_EQ(DecodeBackgroundImage(config.Appearance.BackgroundImage).convertToFormat(QImage::Format_RGBA8888), shown);
  // An unknown name gives a null image; the caller has to check for that.
  EXPECT_TRUE(DecodeBackgroundImage("no-such-photo").isNull());
}

TEST(ConfigLoadTest, OnlyAeroBlurZeroDefaultsEverythingWithoutError) {
  test::ScratchDir scratch;
  mirolt::test::LogCapture log;
  // AeroBlur is present but out of range, which is logged and is not an error. The other fields
  // are absent, so the whole record ends up at its defaults.
  LoadResult loaded = Load(scratch.Write("config.toml", "[Appearance]\nAeroBlur = 0\n"));
  EXPECT_FALSE(loaded.Err);
  expectDefaults(loaded.Config);
  EXPECT_EQ(log.Lines()[0], "AeroBlur must be between 1 and 100, currently: 0\n");
  EXPECT_EQ(log.Lines()[1], "WARN: UserID not set\n");
  // The third line is counted but its text is not compared here.
  EXPECT_EQ(log.Lines().size(), 3u);
}

struct LoadCase {
  const char* what;
  std::string document;
  std::string error;  // empty: no error expected
  // May be null for a case where just the error and the log matter.
  std::function<void(const Configuration&)> check;
  // Every line expected, in order, with its line end. An empty list means a silent log, except for
  // a case with a "toml: " error, where it leaves the lines after the first one open.
  Lines logLines;
};

TEST(ConfigLoadTest, FilesLoadToRecordsErrorsAndLogLines) {
  // The two paths sit on either side of the limit: one of exactly maxPathLength bytes is accepted,
  // one byte more is an error.
  const std::string longestPath(maxPathLength, 'p');
  const std::string tooLongPath(maxPathLength + 1, 'p');
  // The download limit is a key older files lack; it is added after CheckAppUpdates.
  auto withDownloadLimit = [](const std::string& value) {
    std::string text = ValidDocument();
    const std::string after = "CheckAppUpdates = true\n";
    // insert() returns a reference to the local string, but the lambda's deduced return type is a
    // plain std::string, so the caller gets a copy.
    return text.insert(text.find(after) + after.size(), "MaxDownloadMB = " + value + "\n");
  };
  // Where a document has two faults that would each set an error, Err holds the one found first: a
  // too long path together with a bad address reports the path.
  const LoadCase cases[] = {
      {"all values valid", ValidDocument(), "",
       [](const Configuration& c) {
         EXPECT_EQ(c.Workspace.Api, "https://example.com/api/v2");
         EXPECT_TRUE(c.Workspace.CheckAppUpdates);
         EXPECT_EQ(c.Appearance.ThemeVariant, "light");
         EXPECT_EQ(c.Appearance.BackgroundImage, "mountain");
         EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 0.3);
         EXPECT_EQ(c.Appearance.AeroBlur, 40u);
         EXPECT_EQ(c.Appearance.CornerRadius, 8.5f);
         EXPECT_EQ(c.Appearance.Scale, 1.25f);
         EXPECT_EQ(c.Private.UserID, "123e4567-e89b-12d3-a456-426614174000");
         EXPECT_EQ(c.GetBackgroundImage().size(), QImage(MIROLT_SOURCE_DIR "/src/assets/bg/mountain.jpg").size());
       },
       {}},
      {"lower-case table and odd-case key",
       "[workspace]\napI = \"https://api.example.org/v1\"\n" + ValidDocument().substr(ValidDocument().find("[Appearance]")),
       "", [](const Configuration& c) { EXPECT_EQ(c.Workspace.Api, "https://api.example.org/v1"); },
       {"Configuration: defaults used for Workspace.FilePath, Workspace.CheckAppUpdates\n"}},
      {"exact spelling wins over other cases",
       "[Workspace]\napi = \"https://lower.example\"\nApi = \"https://exact.example\"\n", "",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.Api, "https://exact.example"); },
       {"WARN: UserID not set\n",
        "Configuration: defaults used for Workspace.FilePath, Workspace.CheckAppUpdates, Appearance.ThemeVariant, "
        "Appearance.BackgroundImage, Appearance.BackgroundImageAlpha, Appearance.AeroBlur, Appearance.AeroAlpha, "
        "Appearance.CornerRadius, Appearance.ButtonAlpha, Appearance.ButtonHoverAlpha, "
        "Appearance.ButtonPressedAlpha, Appearance.Scale, Private.UserID\n"}},
      {"theme variant in capitals", ValidDocument({}, {{"ThemeVariant", "\"Dark\""}}), "",
       [](const Configuration& c) { EXPECT_EQ(c.Appearance.ThemeVariant, "dark"); }, {}},
      {"unknown theme variant", ValidDocument({}, {{"ThemeVariant", "\"Purple\""}}), "",
       [](const Configuration& c) { EXPECT_EQ(c.Appearance.ThemeVariant, "auto"); },
       {"ThemeVariant invalid, currently: Purple\n"}},
      {"integer corner radius and alpha", ValidDocument({}, {{"CornerRadius", "16"}, {"BackgroundImageAlpha", "1"}}), "",
       [](const Configuration& c) {
         // An integer is accepted where a float belongs, so 16 loads as 16.0. The reverse does not
         // hold: 20.0 for AeroBlur is an error in a later case.
         EXPECT_EQ(c.Appearance.CornerRadius, 16.0f);
         EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 1.0);
       },
       {}},
      {"range ends are kept",
       ValidDocument({}, {{"BackgroundImageAlpha", "0.1"}, {"AeroBlur", "100"}, {"AeroAlpha", "0.1"},
                          {"CornerRadius", "100.0"}, {"ButtonAlpha", "1.0"}, {"Scale", "2.0"}}),
       "",
       [](const Configuration& c) {
         // Both ends belong to the range. 0.1 and 100 stay as given, while 0.09 and 101 in the
         // next case are replaced.
         EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 0.1);
         EXPECT_EQ(c.Appearance.AeroBlur, 100u);
         EXPECT_EQ(c.Appearance.AeroAlpha, 0.1f);
         EXPECT_EQ(c.Appearance.CornerRadius, 100.0f);
         EXPECT_EQ(c.Appearance.ButtonAlpha, 1.0f);
         EXPECT_EQ(c.Appearance.Scale, 2.0f);
       },
       {}},
      {"just outside the ranges",
       ValidDocument({}, {{"BackgroundImageAlpha", "0.09"}, {"AeroBlur", "101"}, {"AeroAlpha", "1.1"},
                          {"CornerRadius", "0.5"}, {"ButtonHoverAlpha", "nan"}, {"Scale", "2.01"}}),
       "",
       [](const Configuration& c) {
         // Each rejected value falls back to its own default and gets its own log line, in field
         // order. The nan entry matters because NaN compares false with both limits: a check that
         // looks only for too small or too large would let it pass.
         EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 0.5);
         EXPECT_EQ(c.Appearance.AeroBlur, 20u);
         EXPECT_EQ(c.Appearance.AeroAlpha, 0.8f);
         EXPECT_EQ(c.Appearance.CornerRadius, 16.0f);
         EXPECT_EQ(c.Appearance.ButtonHoverAlpha, 0.8f);
         EXPECT_EQ(c.Appearance.Scale, 1.0f);
       },
       {"BackgroundImageAlpha must be between 0.1 and 1.0, currently: 0.090000\n",
        "AeroBlur must be between 1 and 100, currently: 101\n",
        "AeroAlpha must be between 0.1 and 1.0, currently: 1.100000\n",
        "CornerRadius must be between 1 and 100, currently: 0.500000\n",
        "ButtonHoverAlpha must be between 0.1 and 1.0, currently: nan\n",
        "Scale must be between 0.5 and 2, currently: 2.010000\n"}},
      {"no download limit is no problem", ValidDocument(), "",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.MaxDownloadMB, kMaxDownloadMBDefault); }, {}},
      {"download limit given", withDownloadLimit("100"), "",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.MaxDownloadMB, 100u); }, {}},
      {"download limit out of range", withDownloadLimit("0"), "",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.MaxDownloadMB, kMaxDownloadMBDefault); },
       {"MaxDownloadMB must be between 1 and 1048576, currently: 0\n"}},
      {"download limit as text", withDownloadLimit("\"4 GB\""),
       "toml: Workspace.MaxDownloadMB: expected integer, found string",
       [](const Configuration& c) {
         // The text "4 GB" is not converted. The limit takes its default, Err is set, and the key
         // further down in the file is still read.
         EXPECT_EQ(c.Workspace.MaxDownloadMB, kMaxDownloadMBDefault);
         EXPECT_EQ(c.Private.UserID, "123e4567-e89b-12d3-a456-426614174000");
       },
       {"Error loading configuration: toml: Workspace.MaxDownloadMB: expected integer, found string\n",
        "Configuration: defaults used for Workspace.MaxDownloadMB\n"}},
      {"largest AeroBlur integer", ValidDocument({}, {{"AeroBlur", "4294967295"}}), "",
       [](const Configuration& c) { EXPECT_EQ(c.Appearance.AeroBlur, 20u); },
       {"AeroBlur must be between 1 and 100, currently: 4294967295\n"}},
      {"path of the longest length", ValidDocument({{"FilePath", "\"" + longestPath + "\""}}), "",
       [&](const Configuration& c) { EXPECT_EQ(c.Workspace.FilePath, longestPath); }, {}},
      {"path one byte too long", ValidDocument({{"FilePath", "\"" + tooLongPath + "\""}}), "file path too long",
       [&](const Configuration& c) { EXPECT_EQ(c.Workspace.FilePath, tooLongPath); },
       {"Error loading configuration: file path too long\n"}},
      {"unknown background", ValidDocument({}, {{"BackgroundImage", "\"nebula\""}, {"AeroAlpha", "0"}}),
       "unknown background image: nebula",
       [](const Configuration& c) {
         // The unknown name stays in the record instead of being replaced by the default "art",
         // and asking for the picture gives a null image.
         EXPECT_EQ(c.Appearance.BackgroundImage, "nebula");
         EXPECT_TRUE(c.GetBackgroundImage().isNull());
         // Expects 1.0 for an AeroAlpha of 0, not the 0.8 that 1.1 gives in the case on values
         // just outside the ranges. The two results differ, so a change to this fallback has to
         // satisfy both cases.
         EXPECT_EQ(c.Appearance.AeroAlpha, 1.0f);
       },
       {"Error loading configuration: unknown background image: nebula\n",
        "Error reading embedded background image \"nebula\": open nebula.jpg: file does not exist\n",
        "AeroAlpha must be between 0.1 and 1.0, currently: 0.000000\n"}},
      {"background names are case-sensitive", ValidDocument({}, {{"BackgroundImage", "\"Art\""}}),
       "unknown background image: Art", nullptr,
       {"Error loading configuration: unknown background image: Art\n",
        "Error reading embedded background image \"Art\": open Art.jpg: file does not exist\n"}},
      {"api beginning with a colon", ValidDocument({{"Api", "\":api.example.org\""}}), "invalid api url",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.Api, ":api.example.org"); },
       {"Error loading configuration: invalid api url\n"}},
      {"empty api", ValidDocument({{"Api", "\"\""}}), "",
       [](const Configuration& c) { EXPECT_EQ(c.Workspace.Api, kDefaultApiBaseUrl); }, {}},
      {"path checked before api", ValidDocument({{"FilePath", "\"" + tooLongPath + "\""}, {"Api", "\":x\""}}),
       "file path too long", nullptr,
       {"Error loading configuration: file path too long\n"}},
      {"string where an integer belongs", ValidDocument({}, {{"AeroBlur", "\"twenty\""}}),
       "toml: Appearance.AeroBlur: expected integer, found string",
       [](const Configuration& c) {
         EXPECT_EQ(c.Appearance.BackgroundImageAlpha, 0.3);  // read before the faulty value
         EXPECT_EQ(c.Appearance.AeroBlur, 20u);              // the faulty value: its default
         EXPECT_EQ(c.Appearance.Scale, 1.25f);               // read after it
         EXPECT_EQ(c.Private.UserID, "123e4567-e89b-12d3-a456-426614174000");
       },
       {"Error loading configuration: toml: Appearance.AeroBlur: expected integer, found string\n",
        "Configuration: defaults used for Appearance.AeroBlur\n"}},
      {"AeroBlur too large for 32 bits", ValidDocument({}, {{"AeroBlur", "4294967296"}}),
       "toml: Appearance.AeroBlur: integer 4294967296 out of range", nullptr, {}},
      {"float where an integer belongs", ValidDocument({}, {{"AeroBlur", "20.0"}}),
       "toml: Appearance.AeroBlur: expected integer, found float", nullptr, {}},
      {"integer beyond 32-bit float precision", ValidDocument({}, {{"Scale", "16777216"}}),
       "toml: Appearance.Scale: integer 16777216 out of range", nullptr, {}},
      {"largest exact integer for a 32-bit float", ValidDocument({}, {{"Scale", "16777215"}}), "", nullptr,
       {"Scale must be between 0.5 and 2, currently: 16777215.000000\n"}},
      {"table that is not a table", "Workspace = 3\n", "toml: Workspace: expected table, found integer", nullptr,
       Lines{"Error loading configuration: toml: Workspace: expected table, found integer\n"} + kNothingReadLines},
      {"malformed collection key", ValidDocument({}, {}, {{"UserID", "\"secret-key-1234\""}}), "",
       [](const Configuration& c) { EXPECT_EQ(c.Private.UserID, "secret-key-1234"); },
       {"WARN: UserID is not a valid UUID\n"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir scratch;
    const std::string path = scratch.Write("config.toml", c.document);
    // Created after the file is written, so it holds the lines of this one load.
    mirolt::test::LogCapture log;
    LoadResult loaded = Load(path);
    if (c.error.empty()) {
      // The message is evaluated only when the check fails, and then Err is set, so the access
      // through it is valid.
      EXPECT_FALSE(loaded.Err) << loaded.Err->text;
    } else {
      // A failure here ends the whole test, so the cases after it do not run; the trace names the
      // one that stopped it.
      ASSERT_TRUE(loaded.Err);
      EXPECT_EQ(loaded.Err->text, c.error);
    }
    // An empty std::function tests as false, which skips the cases that pass nullptr.
    if (c.check) c.check(loaded.Config);
    Lines lines = log.Lines();
    // Cases that do not list lines of a decoding failure only pin the first line.
    if (c.error.starts_with("toml: ") && c.logLines.empty()) {
      EXPECT_EQ(lines.at(0), "Error loading configuration: " + c.error + "\n");
      continue;
    }
    // Compares number, order and text of the lines, so a new log message in the load makes the
    // cases it touches fail here.
    EXPECT_EQ(lines, c.logLines);
    for (const std::string& line : lines) {
      // Searches for the beginning of each key used in the table, so a shortened key in a message
      // such as the one about an invalid UUID is caught too.
      EXPECT_EQ(line.find("secret-key"), std::string::npos) << "the collection key leaked into the log";
      EXPECT_EQ(line.find("123e4567"), std::string::npos) << "the collection key leaked into the log";
    }
  }
}

}  // namespace
}  // namespace mirolt::config
