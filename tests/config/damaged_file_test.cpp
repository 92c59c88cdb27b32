#include "config/configuration.h"
#include "config_files.h"

#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mirolt::config {
namespace {

constexpr char kKey[] = "123e4567-e89b-12d3-a456-426614174000";

enum class Kept { Key, Backup, Nothing };  // where the collection key is after a save

struct DamagedCase {
  const char* what;
  // Makes the file in `scratch` and returns the path to load, or "" when the case cannot run here.
  std::function<std::string(const test::ScratchDir&)> make;
  std::string firstLine;  // the first log line, with PATH standing for the path
  Kept kept;
  bool saves;  // false: the save is refused and nothing at the path changes
};

std::string withPath(std::string text, const std::string& path) {
  const auto at = text.find("PATH");
  if (at != std::string::npos) text.replace(at, 4, path);
  return text;
}

QStringList filesIn(const test::ScratchDir& scratch) {
  return QDir(scratch.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
}

TEST(ConfigDamagedFileTest, KeyAndFileSurviveEveryDamagedFileAndSave) {
  auto document = [](test::Overrides w, test::Overrides a, test::Overrides p) {
    return [=](const test::ScratchDir& s) { return s.Write("config.toml", test::ValidDocument(w, a, p)); };
  };
  const DamagedCase cases[] = {
      {"bad value in Workspace", document({{"CheckAppUpdates", "\"no\""}}, {}, {}),
       "Error loading configuration: toml: Workspace.CheckAppUpdates: expected boolean, found string", Kept::Key,
       true},
      {"bad value in Appearance", document({}, {{"AeroBlur", "-5"}}, {}),
       "Error loading configuration: toml: Appearance.AeroBlur: integer -5 out of range", Kept::Key, true},
      {"Appearance is no table",
       [](const test::ScratchDir& s) {
         std::string text = test::ValidDocument();
         text.erase(text.find("[Appearance]"), text.find("[Private]") - text.find("[Appearance]"));
         return s.Write("config.toml", "Appearance = 1\n" + text);
       },
       "Error loading configuration: toml: Appearance: expected table, found integer", Kept::Key, true},
      {"bad value in Private", document({}, {}, {{"UserID", "12"}}),
       "Error loading configuration: toml: Private.UserID: expected string, found integer", Kept::Nothing, true},
      {"stray quote",
       [](const test::ScratchDir& s) {
         std::string text = test::ValidDocument();
         text.insert(text.find("https://"), "\"");
         return s.Write("config.toml", text);
       },
       "Error loading configuration: toml: line 3: ", Kept::Backup, true},
      {"larger than any settings file",
       [](const test::ScratchDir& s) {
         return s.Write("config.toml", test::ValidDocument() + "# " + std::string(kMaxConfigFileBytes, 'x') + "\n");
       },
       "Error loading configuration: open PATH: larger than 4194304 bytes", Kept::Backup, true},
#ifndef _WIN32
      {"unreadable file",
       [](const test::ScratchDir& s) {
         if (geteuid() == 0) return std::string();  // root reads every file
         const std::string path = s.Write("config.toml", test::ValidDocument());
         chmod(path.c_str(), 0);
         return path;
       },
       "Error loading configuration: open PATH: Permission denied", Kept::Nothing, false},
      {"pipe",
       [](const test::ScratchDir& s) {
         const std::string path = s.Path("config.toml");
         return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
       },
       "Error loading configuration: open PATH: not a regular file", Kept::Nothing, false},
#endif
      {"folder",
       [](const test::ScratchDir& s) {
         QDir(s.dir.path()).mkdir(QStringLiteral("config.toml"));
         return s.Path("config.toml");
       },
       "Error loading configuration: open PATH: not a regular file", Kept::Nothing, false},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir scratch;
    const std::string path = c.make(scratch);
    if (path.empty()) continue;
    const bool regular = QFileInfo(QString::fromStdString(path)).isFile();
    const std::string before = regular ? scratch.Read("config.toml") : std::string();
    const QStringList filesBefore = filesIn(scratch);

    mirolt::test::LogCapture log;
    LoadResult loaded = Load(path);
    ASSERT_TRUE(loaded.Err);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines()[0].starts_with(withPath(c.firstLine, path))) << log.Lines()[0];
    if (c.firstLine.ends_with("not a regular file")) {
      EXPECT_TRUE(log.Contains("and settings are not saved there: it is not a regular file"));
    }
    // Nothing the file holds ever reaches the log.
    EXPECT_FALSE(log.Contains(kKey));

    Configuration& config = loaded.Config;
    if (c.kept == Kept::Key) {
      EXPECT_EQ(config.Private.UserID, kKey);
      EXPECT_EQ(config.Workspace.Api, "https://example.com/api/v2");
      EXPECT_FALSE(config.UnusableFile()) << "a file with one bad value is still used";
    }
    config.Workspace.CheckAppUpdates = !config.Workspace.CheckAppUpdates;  // as the settings page does
    Result<SaveReport> saved = config.SaveToFile();
    EXPECT_EQ(saved.has_value(), c.saves) << (saved ? "" : saved.error().text);
    if (!c.saves) {
      EXPECT_EQ(filesIn(scratch), filesBefore) << "nothing is written beside it";
      if (regular) EXPECT_EQ(scratch.Read("config.toml"), before);
      EXPECT_EQ(QFileInfo(QString::fromStdString(path)).isFile(), regular);
      continue;
    }
    const std::string after = scratch.Read("config.toml");
    if (c.kept == Kept::Key) {
      EXPECT_NE(after.find(kKey), std::string::npos) << after;
      EXPECT_EQ(saved->KeptCopy, "");
      EXPECT_EQ(filesIn(scratch), QStringList{"config.toml"});
    }
    if (c.kept == Kept::Backup) {
      EXPECT_EQ(saved->KeptCopy, path + ".bak");
      EXPECT_EQ(scratch.Read("config.toml.bak"), before) << "the copy holds the file as it was";
      EXPECT_FALSE(config.UnusableFile());
      // The copy is made once: later saves replace only the new file.
      Result<SaveReport> again = config.SaveToFile();
      ASSERT_TRUE(again);
      EXPECT_EQ(again->KeptCopy, "");
      EXPECT_EQ(filesIn(scratch), (QStringList{"config.toml", "config.toml.bak"}));
    }
  }
}

TEST(ConfigDamagedFileTest, ACopyNeverReplacesAnEarlierCopy) {
  test::ScratchDir scratch;
  scratch.Write("config.toml.bak", "earlier copy");
  for (int run = 0; run < 2; ++run) {
    const std::string path = scratch.Write("config.toml", "[Workspace\n");  // damaged before each start
    Configuration config = Load(path).Config;
    Result<SaveReport> saved = config.SaveToFile();
    ASSERT_TRUE(saved) << saved.error().text;
    EXPECT_TRUE(saved->KeptCopy.starts_with(path + ".")) << saved->KeptCopy;
    EXPECT_TRUE(saved->KeptCopy.ends_with(".bak")) << saved->KeptCopy;
    EXPECT_EQ(QFile(QString::fromStdString(saved->KeptCopy)).size(), 11);
  }
  EXPECT_EQ(scratch.Read("config.toml.bak"), "earlier copy");
  EXPECT_EQ(filesIn(scratch).size(), 4);
}

TEST(ConfigDamagedFileTest, DeviceIsNeitherReadWithoutEndNorTakenForSettings) {
#ifndef _WIN32
  mirolt::test::LogCapture log;
  LoadResult loaded = Load("/dev/zero");
  ASSERT_TRUE(loaded.Err);
  EXPECT_EQ(loaded.Err->text, "open /dev/zero: not a regular file");
  EXPECT_EQ(loaded.Config.Appearance.AeroBlur, 20u);
  EXPECT_TRUE(loaded.Config.UnusableFile());
#endif
}

}  // namespace
}  // namespace mirolt::config
