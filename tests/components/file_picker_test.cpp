/*
 * Drives the import of a collection export from the chosen path to its effects: the domain's state
 * changes, the saved configuration and the log, and then the dialog that picks the file. The
 * fixture gives each test a scratch folder, a configuration already on disk and a domain whose
 * states are recorded in m_states. Imports report back through the UI thread, so a test has to
 * pump it with WaitOnUiUntil before it checks a result.
 */
#include "ui/components/file_picker.h"

#include "core/dispatch.h"
#include "support/log_capture.h"

#include <QDir>
#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace mirolt::components {
namespace {

class FilePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; tests
    // within one process reuse the path, which TearDown empties.
    m_dir = std::filesystem::temp_directory_path() / ("mirolt-file-picker-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    m_configPath = (m_dir / "config.toml").string();
    m_config = config::Load(m_configPath).Config;
    m_config.Workspace.FilePath = "previous.mrlt";
    // Saved up front so that configFile() has a baseline on disk, with "previous.mrlt" marking a
    // configuration no import has touched.
    ASSERT_TRUE(m_config.SaveToFile());
    m_domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
    m_stateSubscription = m_domain->AddCollectionStateListener([this](collection::CollectionState s) { m_states.push_back(s); });
    // Drops anything recorded during set-up, so that tests count only the states of their own
    // import.
    m_states.clear();
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (m_dir / name).string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::string configFile() const {
    std::ifstream in(m_configPath);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Runs the import and waits for its hand-over to the UI thread.
  void import(const std::string& path, size_t expectedStates) {
    ImportChosenFile(m_domain, &m_config, path);
    // Counts all states since the last clear, and ignores the outcome of the wait: a timeout shows
    // up in the caller's comparison of m_states.
    core::WaitOnUiUntil([&] { return m_states.size() >= expectedStates; }, 5000);
  }

  std::filesystem::path m_dir;
  std::string m_configPath;
  config::Configuration m_config;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  std::vector<collection::CollectionState> m_states;
  // Declared after m_states, so it is destroyed before the vector its listener writes to.
  core::Subscription m_stateSubscription;
};

TEST_F(FilePickerTest, GoodFileRefillsTheDomainAndBecomesTheConfiguredFile) {
  api::AlbumList list;
  list.TotalAlbums = 1;
  list.Albums.push_back(std::make_shared<api::Album>());
  list.Albums[0]->ID = "a1";
  list.Albums[0]->Artist = "Artist";
  const std::string path = write("good.mrlt", *list.ExportAsBinary());

  test::LogCapture log;
  import(path, 3);
  EXPECT_EQ(m_states, (std::vector<collection::CollectionState>{collection::CollectionStateUnloaded,
                                                                 collection::CollectionStateIsLoading,
                                                                 collection::CollectionStateLoaded}));
  EXPECT_EQ(m_domain->Artists().Get(), std::vector<std::string>{"Artist"});
  EXPECT_EQ(m_config.Workspace.FilePath, path);
  // Read back from disk, since the check above sees only the configuration in memory.
  EXPECT_NE(configFile().find(path), std::string::npos);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"1 album without a cover\n", "FilePicker: successfully saved config\n"}));
}

TEST_F(FilePickerTest, BadFileSetsInvalidStateAndLeavesTheConfigurationAlone) {
  const std::string before = configFile();
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string reason;  // what the pages say
  };
  // 32 bytes of 'x' are long enough to be refused for their prefix, while three bytes are refused
  // for their length.
  const Case cases[] = {
      {"wrong-prefix.mrlt", std::vector<uint8_t>(32, 'x'), "wrong-prefix.mrlt is not a collection export"},
      {"short.mrlt", {'M', 'I', 'R'}, "short.mrlt is too short to be a collection export"},
  };
  for (const Case& c : cases) {
    // Without this, the state left by the first case would already satisfy the wait for one state
    // in the second.
    m_states.clear();
    test::LogCapture log;
    import(write(c.name, c.bytes), 1);
    EXPECT_EQ(m_states, std::vector<collection::CollectionState>{collection::CollectionStateInvalidFile}) << c.name;
    EXPECT_EQ(m_domain->InvalidFileReason(), c.reason);
    EXPECT_EQ(m_config.Workspace.FilePath, "previous.mrlt");
    EXPECT_EQ(configFile(), before);
    // Fatal on a mismatch, because the next line indexes the second entry.
    ASSERT_EQ(log.Lines().size(), 2u) << c.name;
    EXPECT_EQ(log.Lines()[1].rfind("FilePicker: unmarshall error ", 0), 0u) << log.Lines()[1];
  }
}

// A pipe or a folder is refused at once like a missing file: nothing waits on it or sizes by it.
TEST_F(FilePickerTest, UnreadableFileChangesNothing) {
  std::vector<std::filesystem::path> paths = {m_dir / "missing.mrlt", m_dir / "folder.mrlt"};
  std::filesystem::create_directory(paths[1]);
#ifndef _WIN32
  paths.push_back(m_dir / "pipe.mrlt");
  // The pipe has no writer, so an ordinary blocking open for reading would hang here.
  ASSERT_EQ(::mkfifo(paths.back().c_str(), 0600), 0);
#endif
  for (const auto& path : paths) {
    test::LogCapture log;
    // Called directly instead of through import(): no state change is due, so the log line is the
    // only signal to wait for.
    ImportChosenFile(m_domain, &m_config, path.string());
    ASSERT_TRUE(core::WaitOnUiUntil([&] { return log.Contains("FilePicker: error not nil "); })) << path;
    EXPECT_TRUE(m_states.empty());
    EXPECT_EQ(m_config.Workspace.FilePath, "previous.mrlt");
  }
}

TEST_F(FilePickerTest, DialogIsQtsOwnStartsAtHomeFilteredOnExportFilesAndCancelChangesNothing) {
  QWidget window;
  window.resize(1280, 768);
  window.show();
  test::LogCapture log;
  FilePicker(&window, m_domain, &m_config);
  // Found straight after the call, so FilePicker must return without waiting for a choice and
  // parent its dialog to the window.
  auto* dialog = window.findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Import from file");
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->nameFilters(), (QStringList{"Collection export (*.mrlt)", "All files (*)"}));
  EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->size(), QSize(800, 600));
  EXPECT_TRUE(dialog->isVisible());

  dialog->reject();
  // Lets events queued by the rejection run, so that a late effect would be caught below.
  QApplication::processEvents();
  EXPECT_TRUE(m_states.empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(m_config.Workspace.FilePath, "previous.mrlt");
}

}  // namespace
}  // namespace mirolt::components
