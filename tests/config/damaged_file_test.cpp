/*
 * Loads files that are damaged, misspelt, unreadable or not files at all, saves the configuration
 * again and checks what becomes of the collection key and the old file. A file with one bad value
 * is rewritten without a copy. One that does not parse, is too large or holds names that were not
 * understood is first kept under a .bak name. A path that cannot be read as a regular file is left
 * alone. What the load found, seen through UnusableFile() and NotUnderstood(), decides whether the
 * first save makes a copy, and that save clears it.
 */
#include "config/configuration.h"
#include "config_files.h"

#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mirolt::config {
namespace {

// The same text as UserID in ValidDocument(). The two must stay equal, or the checks that the key
// is kept fail and the checks that it is not logged prove nothing.
constexpr char kKey[] = "123e4567-e89b-12d3-a456-426614174000";

// Nothing stands for two situations: a UserID of the wrong type, where there is no key to keep
// although the save works, and a path where the save is refused.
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
  // Replaces the first PATH only, and text without one comes back unchanged, so the lines of parse
  // errors can go through here too.
  if (at != std::string::npos) text.replace(at, 4, path);
  return text;
}

// `text` with the first `from` in it replaced by `to`.
std::string withReplaced(std::string text, const std::string& from, const std::string& to) {
  // `from` must occur in the text: otherwise find() gives npos and replace() throws
  // std::out_of_range.
  text.replace(text.find(from), from.size(), to);
  return text;
}

QStringList filesIn(const test::ScratchDir& scratch) {
  // QDir::System is what makes a pipe appear in the listing on Unix; without it the comparison for
  // the pipe case would not see the pipe.
  return QDir(scratch.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
}

TEST(ConfigDamagedFileTest, KeyAndFileSurviveEveryDamagedFileAndSave) {
  auto document = [](test::Overrides w, test::Overrides a, test::Overrides p) {
    // Captures by copy, because the returned function runs after the parameters of the outer one
    // are gone.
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
         // Cuts out everything from [Appearance] up to [Private]. The replacement then goes to the
         // very top of the file, since a bare key further down would belong to the table above it.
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
         // The text is still valid TOML: the padding is a comment. Its x's alone fill the limit,
         // so together with the document the file is over it and size is the one fault.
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
         // A plain blocking open of a pipe that has no writer waits without end, so a load that
         // opened it this way would hang here instead of failing a check.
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
    // The case cannot be set up here, for instance an unreadable file when running as root, so it
    // is skipped.
    if (path.empty()) continue;
    // Content is read back only for a regular file: reading the pipe would block, and a folder has
    // none.
    const bool regular = QFileInfo(QString::fromStdString(path)).isFile();
    const std::string before = regular ? scratch.Read("config.toml") : std::string();
    const QStringList filesBefore = filesIn(scratch);

    // Started after the file is made and before the load, so the first captured line is the load's
    // own.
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
    // One bad value costs just that value: the key and the address are still read from the same
    // file.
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
      // A refused save must not put a regular file in place of the pipe or folder.
      EXPECT_EQ(QFileInfo(QString::fromStdString(path)).isFile(), regular);
      continue;
    }
    const std::string after = scratch.Read("config.toml");
    if (c.kept == Kept::Key) {
      EXPECT_NE(after.find(kKey), std::string::npos) << after;
      // No copy is made for a single bad value, so the folder holds nothing but the rewritten
      // file.
      EXPECT_EQ(saved->KeptCopy, "");
      EXPECT_EQ(filesIn(scratch), QStringList{"config.toml"});
    }
    if (c.kept == Kept::Backup) {
      EXPECT_EQ(saved->KeptCopy, path + ".bak");
      EXPECT_EQ(scratch.Read("config.toml.bak"), before) << "the copy holds the file as it was";
      // The save replaced the damaged file with a good one, so the mark is gone. Were it still
      // set, the next save would have reason to copy again.
      EXPECT_FALSE(config.UnusableFile());
      // The copy is made once: later saves replace only the new file.
      Result<SaveReport> again = config.SaveToFile();
      ASSERT_TRUE(again);
      EXPECT_EQ(again->KeptCopy, "");
      EXPECT_EQ(filesIn(scratch), (QStringList{"config.toml", "config.toml.bak"}));
    }
  }
}

// A file that does not parse still gives the collection key, the collection file and the
// service address where they can be found line by line; the first save keeps them in the new
// file, beside a copy of the old one.
TEST(ConfigDamagedFileTest, TheKeySurvivesEveryUnreadableShape) {
  const std::string valid = test::ValidDocument();
  auto replaced = [&valid](const std::string& from, const std::string& to) { return withReplaced(valid, from, to); };
  const std::string quotedKey = std::string("\"") + kKey + "\"";
  // The texts break the file after the key, before it or on its own line. The 20000 open brackets
  // also check that a parser gives up on deep nesting instead of running out of stack.
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"truncated", valid + "[Browse]\nArtistOrder = \"na"},
      {"stray quote", replaced("\"https://", "\"\"https://")},
      {"smart quotes", replaced(quotedKey, std::string("\xe2\x80\x9c") + kKey + "\xe2\x80\x9d")},
      {"junk after the key", replaced(quotedKey, quotedKey + " junk")},
      {"deep nesting", valid + "[Browse]\nDeep = " + std::string(20000, '[') + "\n"},
      {"invalid UTF-8", valid + "# \xff\xfe\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir scratch;
    const std::string path = scratch.Write("config.toml", c.text);
    mirolt::test::LogCapture log;
    LoadResult loaded = Load(path);
    Configuration& config = loaded.Config;
    ASSERT_TRUE(config.UnusableFile());
    EXPECT_EQ(config.Private.UserID, kKey);
    // begin() and end() come from separate calls, which is valid only while Recovered() returns a
    // reference to one stored list.
    EXPECT_NE(std::find(config.Recovered().begin(), config.Recovered().end(), "Private.UserID"), config.Recovered().end());
    EXPECT_TRUE(log.Contains("Configuration: recovered ")) << log.Lines().back();
    EXPECT_FALSE(log.Contains(kKey));

    Result<SaveReport> saved = config.SaveToFile();
    ASSERT_TRUE(saved) << saved.error().text;
    EXPECT_EQ(saved->KeptCopy, path + ".bak");
    // The copy has to match byte for byte, including the bytes that are not valid UTF-8.
    EXPECT_EQ(scratch.Read("config.toml.bak"), c.text);
    EXPECT_NE(scratch.Read("config.toml").find(kKey), std::string::npos);
  }
}

// A key whose table or name is misspelt, or that sits under another table, is named in the log
// with what it most likely meant; one under the wrong table is read where it belongs. The first
// save keeps a copy of the file, since the new one drops what was not understood.
TEST(ConfigDamagedFileTest, MisspeltAndMisplacedKeysAreNamedAndKept) {
  const std::string valid = test::ValidDocument();
  const std::string keyLine = std::string("UserID = \"") + kKey + "\"\n";
  auto replaced = [&valid](const std::string& from, const std::string& to) { return withReplaced(valid, from, to); };
  // The key moved from its own table to the top of another.
  std::string moved = valid;
  // keyLine must match what ValidDocument() writes, spaces included; if it is not found, erase()
  // throws.
  moved.erase(moved.find(keyLine), keyLine.size());
  // 12 is the length of "[Workspace]" with its line end, so the key becomes the first entry of
  // that table.
  moved.insert(moved.find("[Workspace]\n") + 12, keyLine);
  struct Case {
    const char* what;
    std::string text;
    // The whole message expected for the key. "read as" means the value was taken over, "did you
    // mean" is a hint only, and a name with no near match stands alone.
    std::string told;
    bool keyRead;
  } const cases[] = {
      {"misspelt table", replaced("[Private]", "[Privat]"), "Privat.UserID: read as Private.UserID", true},
      {"l for I", replaced("UserID =", "UserlD ="), "Private.UserlD: did you mean Private.UserID?", false},
      {"underscore", replaced("UserID =", "User_ID ="), "Private.User_ID: did you mean Private.UserID?", false},
      {"under Workspace", moved, "Workspace.UserID: read as Private.UserID", true},
      {"far off", replaced("UserID =", "Colour ="), "Private.Colour", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& text = c.text;
    test::ScratchDir scratch;
    const std::string path = scratch.Write("config.toml", text);
    mirolt::test::LogCapture log;
    Configuration config = Load(path).Config;
    EXPECT_EQ(config.NotUnderstood(), std::vector<std::string>{c.told});
    EXPECT_TRUE(log.Contains("Configuration: not understood in " + path + ": " + c.told));
    // Compares two truth values, so it also fails when a key that is merely hinted at was read
    // after all.
    EXPECT_EQ(config.Private.UserID == kKey, c.keyRead);
    // The file parses and counts as usable, yet the save below must still make a copy: an entry in
    // NotUnderstood() is enough for that.
    EXPECT_FALSE(config.UnusableFile());

    Result<SaveReport> saved = config.SaveToFile();
    ASSERT_TRUE(saved) << saved.error().text;
    EXPECT_EQ(saved->KeptCopy, path + ".bak");
    EXPECT_EQ(scratch.Read("config.toml.bak"), text);
    // The first save empties the list, and with it the reason for a copy, so the second save
    // reports none.
    EXPECT_TRUE(config.NotUnderstood().empty());
    EXPECT_EQ(config.SaveToFile()->KeptCopy, "") << "the copy is made once";
  }
}

TEST(ConfigDamagedFileTest, ACopyNeverReplacesAnEarlierCopy) {
  test::ScratchDir scratch;
  // Takes the name a copy would normally get, so the saves below have to find other names.
  scratch.Write("config.toml.bak", "earlier copy");
  for (int run = 0; run < 2; ++run) {
    // 11 bytes with the line end, the size checked for each copy; the earlier copy has 12, so the
    // two cannot be mixed up.
    const std::string path = scratch.Write("config.toml", "[Workspace\n");  // damaged before each start
    Configuration config = Load(path).Config;
    Result<SaveReport> saved = config.SaveToFile();
    ASSERT_TRUE(saved) << saved.error().text;
    EXPECT_TRUE(saved->KeptCopy.starts_with(path + ".")) << saved->KeptCopy;
    EXPECT_TRUE(saved->KeptCopy.ends_with(".bak")) << saved->KeptCopy;
    EXPECT_EQ(QFile(QString::fromStdString(saved->KeptCopy)).size(), 11);
  }
  EXPECT_EQ(scratch.Read("config.toml.bak"), "earlier copy");
  // config.toml, the earlier copy and one new copy from each of the two runs. A second run that
  // reused the first one's name would leave three.
  EXPECT_EQ(filesIn(scratch).size(), 4);
}

TEST(ConfigDamagedFileTest, DeviceIsNeitherReadWithoutEndNorTakenForSettings) {
#ifndef _WIN32
  mirolt::test::LogCapture log;
  // /dev/zero delivers bytes without end, so a load that read up to the end of the file would not
  // return.
  LoadResult loaded = Load("/dev/zero");
  ASSERT_TRUE(loaded.Err);
  EXPECT_EQ(loaded.Err->text, "open /dev/zero: not a regular file");
  EXPECT_EQ(loaded.Config.Appearance.AeroBlur, 20u);
  // The configuration holds defaults and remembers that they do not come from the file at its
  // path.
  EXPECT_TRUE(loaded.Config.UnusableFile());
#endif
}

}  // namespace
}  // namespace mirolt::config
