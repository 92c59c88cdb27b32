#include "config/configuration.h"
#include "core/file_replace.h"
#include "config_files.h"

#include "support/log_capture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#endif

namespace mirolt::config {
namespace {

const std::string kDefaultDocument =
    "[Workspace]\n"
    "  FilePath = \"\"\n"
    "  Api = \"https://api.mirolt.net/v1\"\n"
    "  CheckAppUpdates = false\n"
    "\n"
    "[Appearance]\n"
    "  ThemeVariant = \"auto\"\n"
    "  BackgroundImage = \"art\"\n"
    "  BackgroundImageAlpha = 0.5\n"
    "  AeroBlur = 20\n"
    "  AeroAlpha = 0.8\n"
    "  CornerRadius = 16.0\n"
    "  ButtonAlpha = 0.9\n"
    "  ButtonHoverAlpha = 0.8\n"
    "  ButtonPressedAlpha = 0.9\n"
    "  Scale = 1.0\n"
    "\n"
    "[Private]\n"
    "  UserID = \"\"\n";

TEST(ConfigSaveTest, DefaultRecordIsWrittenByteForByte) {
  test::ScratchDir scratch;
  Configuration config = Load(scratch.Path("config.toml")).Config;
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(scratch.Read("config.toml"), kDefaultDocument);
}

#ifndef _WIN32
unsigned permissionBits(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(ConfigSaveTest, NewFileIsOwnerOnlyAndExistingFileKeepsItsPermissions) {
  test::ScratchDir scratch;
  const std::string fresh = scratch.Path("fresh.toml");
  ASSERT_TRUE(Load(fresh).Config.SaveToFile());
  EXPECT_EQ(permissionBits(fresh), 0600u);

  const std::string existing = scratch.Write("existing.toml", "");
  chmod(existing.c_str(), 0644);
  ASSERT_TRUE(Load(existing).Config.SaveToFile());
  EXPECT_EQ(permissionBits(existing), 0644u);
}

// Files the user exports are ordinary files: a new one gets what any new file gets under the
// umask, an existing one keeps what it had.
TEST(ReplaceFile, ExportedFilesAreOrdinaryFiles) {
  test::ScratchDir scratch;
  struct Case {
    mode_t umask;
    unsigned fresh;
  } const cases[] = {{022, 0644u}, {077, 0600u}, {002, 0664u}};
  for (const Case& c : cases) {
    const mode_t before = ::umask(c.umask);
    const std::string fresh = scratch.Path("albums-" + std::to_string(c.umask) + ".csv");
    const bool written = core::ReplaceFile(fresh, "a,b\n", core::FileAccess::Exported).has_value();
    ::umask(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(permissionBits(fresh), c.fresh) << std::oct << c.umask;
  }
  const std::string existing = scratch.Write("report.txt", "old");
  chmod(existing.c_str(), 0640);
  ASSERT_TRUE(core::ReplaceFile(existing, "new", core::FileAccess::Exported));
  EXPECT_EQ(permissionBits(existing), 0640u);
  EXPECT_EQ(scratch.Read("report.txt"), "new");
}

TEST(ConfigSaveTest, FileHoldingTheKeyBecomesOwnerOnlyWithOneLogLine) {
  test::ScratchDir scratch;
  const std::string path = scratch.Write("config.toml", test::ValidDocument());
  chmod(path.c_str(), 0644);
  Configuration config = Load(path).Config;
  mirolt::test::LogCapture log;
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(permissionBits(path), 0600u);
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Configuration: " + path +
                                                  " holds the collection key, so it is now readable by its owner "
                                                  "only\n"});

  // Entered later, the key narrows a file that had none.
  const std::string keyless = scratch.Write("keyless.toml", test::ValidDocument({}, {}, {{"UserID", "\"\""}}));
  chmod(keyless.c_str(), 0664);
  Configuration other = Load(keyless).Config;
  ASSERT_TRUE(other.SaveToFile());
  EXPECT_EQ(permissionBits(keyless), 0664u);
  other.Private.UserID = "123e4567-e89b-12d3-a456-426614174000";
  ASSERT_TRUE(other.SaveToFile());
  EXPECT_EQ(permissionBits(keyless), 0600u);
}
#endif

TEST(ConfigSaveTest, ResetAppearanceThenSaveKeepsOnlyKnownKeysAndBackgroundName) {
  test::ScratchDir scratch;
  const std::string document =
      "[Workspace]\n"
      "FilePath = \"C:\\\\music\\\\my \\\"best\\\"\\tof\\u0001.mrlt\"\n"
      "Api = \"https://api.example.org/v1\"\n"
      "CheckAppUpdates = true\n"
      "Extra = 5\n"
      "[Appearance]\n"
      "ThemeVariant = \"dark\"\nBackgroundImage = \"retro\"\nBackgroundImageAlpha = 0.3\nAeroBlur = 33\n"
      "AeroAlpha = 0.4\nCornerRadius = 4\nButtonAlpha = 0.5\nButtonHoverAlpha = 0.6\nButtonPressedAlpha = 0.7\n"
      "Scale = 1.5\n"
      "[Private]\nUserID = \"123e4567-e89b-12d3-a456-426614174000\"\n"
      "[Unknown]\nKey = 1\n";
  Configuration config = Load(scratch.Write("config.toml", document)).Config;

  mirolt::test::LogCapture log;
  config.ResetAppearance();
  // Nobody wrote the values a reset replaces them with: no range line complains about them.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Config: appearance reset to the defaults\n"}));
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(scratch.Read("config.toml"),
            "[Workspace]\n"
            "  FilePath = \"C:\\\\music\\\\my \\\"best\\\"\\tof\\u0001.mrlt\"\n"
            "  Api = \"https://api.example.org/v1\"\n"
            "  CheckAppUpdates = true\n"
            "\n"
            "[Appearance]\n"
            "  ThemeVariant = \"auto\"\n"
            "  BackgroundImage = \"retro\"\n"
            "  BackgroundImageAlpha = 0.5\n"
            "  AeroBlur = 20\n"
            "  AeroAlpha = 0.8\n"
            "  CornerRadius = 16.0\n"
            "  ButtonAlpha = 0.9\n"
            "  ButtonHoverAlpha = 0.8\n"
            "  ButtonPressedAlpha = 0.9\n"
            "  Scale = 1.0\n"
            "\n"
            "[Private]\n"
            "  UserID = \"123e4567-e89b-12d3-a456-426614174000\"\n");
}

TEST(ConfigSaveTest, SavedFileLoadsBackToTheSameRecord) {
  test::ScratchDir scratch;
  Configuration config = Load(scratch.Write("config.toml", test::ValidDocument())).Config;
  config.Workspace.FilePath = "collection_export.mrlt";
  config.Appearance.ButtonAlpha = 0.35f;
  ASSERT_TRUE(config.SaveToFile());
  Configuration again = Load(scratch.Path("config.toml")).Config;
  EXPECT_EQ(again.Workspace.FilePath, "collection_export.mrlt");
  EXPECT_EQ(again.Appearance.ButtonAlpha, 0.35f);
  EXPECT_EQ(again.Appearance.BackgroundImageAlpha, 0.3);
  EXPECT_EQ(again.Appearance.CornerRadius, 8.5f);
}

// A file opened only to look at is shown for the session; every save keeps writing the
// configured path, until the user chooses a file, which is then the one written.
TEST(ConfigSaveTest, AFileOnlyLookedAtIsNeverWrittenAChosenOneIs) {
  test::ScratchDir scratch;
  Configuration config = Load(scratch.Write("config.toml", test::ValidDocument())).Config;
  config.Workspace.FilePath = "own.mrlt";
  ASSERT_TRUE(config.SaveToFile());

  config.ViewFileOnly("/elsewhere/friend.mrlt");
  EXPECT_EQ(config.ShownFilePath(), "/elsewhere/friend.mrlt");
  EXPECT_EQ(config.Workspace.FilePath, "own.mrlt");
  config.Appearance.ButtonAlpha = 0.35f;
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(Load(scratch.Path("config.toml")).Config.Workspace.FilePath, "own.mrlt");

  config.ChooseCollectionFile("/elsewhere/chosen.mrlt");
  EXPECT_EQ(config.ShownFilePath(), "/elsewhere/chosen.mrlt");
  ASSERT_TRUE(config.SaveToFile());
  EXPECT_EQ(Load(scratch.Path("config.toml")).Config.Workspace.FilePath, "/elsewhere/chosen.mrlt");
}

TEST(ConfigSaveTest, ChangedDownloadLimitIsWrittenAndLoadsBack) {
  test::ScratchDir scratch;
  Configuration config = Load(scratch.Path("config.toml")).Config;
  config.Workspace.MaxDownloadMB = 100;
  ASSERT_TRUE(config.SaveToFile());
  std::string expected = kDefaultDocument;
  const std::string after = "  CheckAppUpdates = false\n";
  expected.insert(expected.find(after) + after.size(), "  MaxDownloadMB = 100\n");
  EXPECT_EQ(scratch.Read("config.toml"), expected);
  EXPECT_EQ(Load(scratch.Path("config.toml")).Config.Workspace.MaxDownloadMB, 100u);
}

TEST(ConfigSaveTest, SaveIntoAFileAsFolderFails) {
  test::ScratchDir scratch;
  scratch.Write("not-a-folder", "x");
  Configuration config = Load(scratch.Path("not-a-folder/config.toml")).Config;
  auto saved = config.SaveToFile();
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().text.starts_with("open ")) << saved.error().text;
  EXPECT_EQ(scratch.Read("not-a-folder"), "x");
}

#ifdef __linux__
// Limits the size of files this process may write, so a save fails half way, as on a full
// disk (root ignores permission bits, so that cannot be used to make a write fail).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  rlimit m_previous{};
  void (*m_previousHandler)(int);
};

TEST(ConfigSaveTest, FailedWriteLeavesTheOldFileIntact) {
  test::ScratchDir scratch;
  const std::string old = test::ValidDocument();
  Configuration config = Load(scratch.Write("config.toml", old)).Config;
  config.Workspace.FilePath = std::string(2000, 'x');
  {
    FileSizeLimit limit(1024);
    auto saved = config.SaveToFile();
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().text.starts_with("write ")) << saved.error().text;
  }
  EXPECT_EQ(scratch.Read("config.toml"), old);
  EXPECT_EQ(QDir(scratch.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.toml"})
      << "no temporary file is left behind";
}
#endif

}  // namespace
}  // namespace mirolt::config
