// Opening a collection file the way people do: named on the command line, or dropped on the
// window. Either file is shown instead of the configured one and only looked at: no save
// afterwards names it, while a file chosen in the dialog becomes the configured one. A file that
// cannot be read is named with why, and a dropped one leaves the collection on show.
#include "app/bad_file_toast.h"
#include "app/browse_settings.h"
#include "app/file_drop.h"
#include "app/startup.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "importer/collection_tasks.h"
#include "support/log_capture.h"
#include "ui/components/file_picker.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mirolt::app {
namespace {

using collection::CollectionState;

std::vector<uint8_t> exportOf(const std::string& artist) {
  api::AlbumList list;
  list.TotalAlbums = 1;
  list.Albums.push_back(std::make_shared<api::Album>());
  list.Albums[0]->ID = "a1";
  list.Albums[0]->Artist = artist;
  return *list.ExportAsBinary();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_configPath = path("config.toml");
    m_config = config::Load(m_configPath).Config;
    m_configured = write("configured.mrlt", exportOf("Configured Artist"));
    m_config.Workspace.FilePath = m_configured;
    ASSERT_TRUE(m_config.SaveToFile());
    m_configBytes = readAll(m_configPath);
    m_domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
    m_stateSubscription = m_domain->AddCollectionStateListener([this](CollectionState s) { m_states.push_back(s); });
  }

  std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

  std::string write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path(name);
  }

  // Runs the start-up import on the record and waits until it has announced its end.
  void startUp() {
    importer::ImportAlbums(importer::SourceOf(m_config), m_domain, &m_config);
    ASSERT_TRUE(core::WaitOnUiUntil([&] {
      return !m_states.empty() && m_states.back() != collection::CollectionStateIsLoading;
    }, 5000));
  }

  std::vector<std::string> artists() const { return m_domain->Artists().Get(); }

  QTemporaryDir m_dir;
  std::string m_configPath;
  std::string m_configured;
  std::string m_configBytes;
  config::Configuration m_config;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  std::vector<CollectionState> m_states;
  core::Subscription m_stateSubscription;
};

TEST_F(OpenFileTest, CommandLineFileIsShownInsteadOfTheConfiguredOneAndNotSaved) {
  write("given.mrlt", exportOf("Given Artist"));
  // A relative path is taken from the working folder.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  test::LogCapture log;
  UseCommandLineFile(m_config, "./given.mrlt");
  QDir::setCurrent(before);

  EXPECT_EQ(m_config.ShownFilePath(), path("given.mrlt"));
  EXPECT_EQ(m_config.Workspace.FilePath, m_configured);
  EXPECT_TRUE(log.Contains("Opening the collection file given on the command line: " + path("given.mrlt")));
  startUp();
  EXPECT_EQ(m_states.back(), collection::CollectionStateLoaded);
  EXPECT_EQ(artists(), std::vector<std::string>{"Given Artist"});
  EXPECT_EQ(readAll(m_configPath), m_configBytes);
}

// A missing file, a folder or a file that is not an export: the pages say which file cannot be
// read and why, and the configured file stays configured.
TEST_F(OpenFileTest, CommandLineFileThatCannotBeReadIsNamedAndTheConfigurationKept) {
  std::filesystem::create_directory(path("folder.mrlt"));
  const std::pair<std::string, std::string> cases[] = {
      {path("missing.mrlt"), "missing.mrlt was not found"},
      {path("folder.mrlt"), "folder.mrlt is a folder, not a collection export"},
      {write("notes.mrlt", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}),
       "notes.mrlt is not a collection export"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    m_states.clear();
    UseCommandLineFile(m_config, file);
    startUp();
    EXPECT_EQ(m_states.back(), collection::CollectionStateInvalidFile);
    EXPECT_EQ(m_domain->InvalidFileReason(), reason);
    EXPECT_EQ(readAll(m_configPath), m_configBytes);
  }
}

// The next start shows the configured collection again: a save made while a file was only being
// looked at (a sort order, the settings page) writes the configured path, never the viewed one.
// Choosing a file in the dialog is what makes it the configured one.
TEST_F(OpenFileTest, OnlyAChosenFileIsWrittenAsTheConfiguredOne) {
  const std::string viewed = write("friends.mrlt", exportOf("Friend's Artist"));
  UseCommandLineFile(m_config, viewed);
  startUp();
  ASSERT_EQ(artists(), std::vector<std::string>{"Friend's Artist"});

  m_config.Browse.ArtistOrder = "albums";
  ASSERT_TRUE(m_config.SaveToFile());
  EXPECT_EQ(config::Load(m_configPath).Config.Workspace.FilePath, m_configured);
  EXPECT_EQ(readAll(m_configPath).find("friends.mrlt"), std::string::npos);

  const std::string chosen = write("chosen.mrlt", exportOf("Chosen Artist"));
  components::ImportChosenFile(m_domain, &m_config, chosen);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return artists() == std::vector<std::string>{"Chosen Artist"}; }, 5000));
  EXPECT_EQ(m_config.ShownFilePath(), chosen);
  EXPECT_EQ(config::Load(m_configPath).Config.Workspace.FilePath, chosen);
}

QMimeData* urlsData(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

TEST(DroppedCollectionFile, TakesOneLocalExportFileOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mrlt"));
  const QString file = dir.filePath("collection.mrlt");
  struct Case {
    const char* what;
    QList<QUrl> urls;
    std::optional<QString> taken;
  };
  const Case cases[] = {
      {"one export file", {QUrl::fromLocalFile(file)}, file},
      {"upper-case extension", {QUrl::fromLocalFile(dir.filePath("LOUD.MRLT"))}, dir.filePath("LOUD.MRLT")},
      {"two files", {QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.filePath("b.mrlt"))}, std::nullopt},
      {"another kind of file", {QUrl::fromLocalFile(dir.filePath("cover.jpg"))}, std::nullopt},
      {"a folder", {QUrl::fromLocalFile(dir.filePath("folder.mrlt"))}, std::nullopt},
      {"a remote address", {QUrl("https://example.org/collection.mrlt")}, std::nullopt},
      {"nothing", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QMimeData> data(urlsData(c.urls));
    EXPECT_EQ(DroppedCollectionFile(*data), c.taken) << c.what;
  }
  QMimeData text;
  text.setText(file);
  EXPECT_EQ(DroppedCollectionFile(text), std::nullopt) << "a path as text";
}

std::vector<QString> toastTexts(const QWidget& window) {
  std::vector<QString> texts;
  for (QWidget* toast : window.findChildren<QWidget*>(components::kToastObjectName)) {
    for (QWidget* child : toast->findChildren<QWidget*>()) {
      if (auto* label = dynamic_cast<components::TextLabel*>(child)) texts.push_back(label->Text());
    }
  }
  return texts;
}

// Whichever page opens first, a file that cannot be shown at start is named in a toast.
TEST_F(OpenFileTest, FileThatCannotBeShownAtStartIsNamedInAToast) {
  QWidget window;
  window.resize(800, 600);
  ToastBadFiles(&window, m_domain);
  window.show();
  UseCommandLineFile(m_config, write("notes.mrlt", std::vector<uint8_t>(32, 'x')));
  startUp();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return !toastTexts(window).empty(); }, 5000));
  EXPECT_EQ(toastTexts(window), std::vector<QString>{"notes.mrlt is not a collection export"});
}

class FileDropTest : public OpenFileTest {
 protected:
  void SetUp() override {
    OpenFileTest::SetUp();
    m_window.resize(800, 600);
    new CollectionFileDrop(&m_window, m_domain, &m_config);
    m_window.show();
    startUp();
    ASSERT_EQ(artists(), std::vector<std::string>{"Configured Artist"});
    m_states.clear();
  }

  // Drags `file` over the window and drops it; returns whether the window took the drag.
  bool drop(const std::string& file) {
    std::unique_ptr<QMimeData> data(urlsData({QUrl::fromLocalFile(QString::fromStdString(file))}));
    const QPointF at(400, 300);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &dropped);
    return dropped.isAccepted();
  }

  QWidget m_window;
};

// A dropped file is looked at, like one named on the command line: a later save, one Sort click
// being enough, keeps the configured file.
TEST_F(FileDropTest, DroppedExportFileIsShownButNeverSavedAsTheConfiguredOne) {
  const std::string file = write("dropped.mrlt", exportOf("Dropped Artist"));
  ASSERT_TRUE(m_window.acceptDrops());
  ASSERT_TRUE(drop(file));
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return artists() == std::vector<std::string>{"Dropped Artist"}; }, 5000));
  EXPECT_EQ(m_states.back(), collection::CollectionStateLoaded);
  EXPECT_EQ(m_config.ShownFilePath(), file);
  EXPECT_EQ(m_config.Workspace.FilePath, m_configured);
  EXPECT_EQ(readAll(m_configPath), m_configBytes);

  collection::BrowseModel browse;
  const core::Subscription saving = RememberBrowseChoices(browse, m_config);
  browse.Set({collection::ArtistOrder::AlbumCount, collection::AlbumOrder::Newest, {}});
  EXPECT_NE(readAll(m_configPath), m_configBytes) << "the sort order is saved";
  EXPECT_EQ(config::Load(m_configPath).Config.Workspace.FilePath, m_configured);
  EXPECT_EQ(readAll(m_configPath).find("dropped.mrlt"), std::string::npos);
}

TEST_F(FileDropTest, RefusedDragChangesNothing) {
  const std::string other = write("cover.jpg", exportOf("Hidden Artist"));
  EXPECT_FALSE(drop(other));
  QApplication::processEvents();
  EXPECT_TRUE(m_states.empty());
  EXPECT_EQ(artists(), std::vector<std::string>{"Configured Artist"});
}

// The drop is taken (the name says export file), but what it holds is not one: the toast says so
// and the collection on show stays, as does the configuration.
TEST_F(FileDropTest, DroppedFileThatCannotBeReadKeepsTheShownCollection) {
  struct Case {
    std::string file;
    QString toast;
  };
  const Case cases[] = {
      {write("notes.mrlt", std::vector<uint8_t>(32, 'x')), "notes.mrlt is not a collection export"},
      {write("short.mrlt", {'M', 'I', 'R'}), "short.mrlt is too short to be a collection export"},
      {path("gone.mrlt"), "gone.mrlt was not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(drop(c.file));
    ASSERT_TRUE(core::WaitOnUiUntil([&] {
      for (const QString& text : toastTexts(m_window)) {
        if (text == c.toast) return true;
      }
      return false;
    }, 5000));
    EXPECT_TRUE(m_states.empty());
    EXPECT_EQ(artists(), std::vector<std::string>{"Configured Artist"});
    EXPECT_EQ(m_config.Workspace.FilePath, m_configured);
    EXPECT_EQ(readAll(m_configPath), m_configBytes);
  }
}

}  // namespace
}  // namespace mirolt::app
