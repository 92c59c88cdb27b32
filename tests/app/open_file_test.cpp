// Opening a collection file the way people do: named on the command line, or dropped on the
// window. The command-line file is shown instead of the configured one without touching the
// configuration file; a dropped file opens like a picked one, and one that cannot be read
// leaves the collection on show.
#include "app/file_drop.h"
#include "app/startup.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "importer/collection_tasks.h"
#include "support/log_capture.h"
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

  EXPECT_EQ(m_config.Workspace.FilePath, path("given.mrlt"));
  EXPECT_TRUE(log.Contains("Opening the collection file given on the command line: " + path("given.mrlt")));
  startUp();
  EXPECT_EQ(m_states.back(), collection::CollectionStateLoaded);
  EXPECT_EQ(artists(), std::vector<std::string>{"Given Artist"});
  EXPECT_EQ(readAll(m_configPath), m_configBytes);
}

// A missing file, a folder or a file that is not an export: the page says the file cannot be read,
// and the configured file stays configured.
TEST_F(OpenFileTest, CommandLineFileThatCannotBeReadIsReportedAndTheConfigurationKept) {
  std::filesystem::create_directory(path("folder.mrlt"));
  const std::string cases[] = {path("missing.mrlt"), path("folder.mrlt"),
                               write("notes.mrlt", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'})};
  for (const std::string& file : cases) {
    SCOPED_TRACE(file);
    m_states.clear();
    UseCommandLineFile(m_config, file);
    startUp();
    EXPECT_EQ(m_states.back(), collection::CollectionStateInvalidFile);
    EXPECT_EQ(readAll(m_configPath), m_configBytes);
  }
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

TEST_F(FileDropTest, DroppedExportFileIsShownAndBecomesTheConfiguredFile) {
  const std::string file = write("dropped.mrlt", exportOf("Dropped Artist"));
  ASSERT_TRUE(m_window.acceptDrops());
  ASSERT_TRUE(drop(file));
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return artists() == std::vector<std::string>{"Dropped Artist"}; }, 5000));
  EXPECT_EQ(m_states.back(), collection::CollectionStateLoaded);
  EXPECT_EQ(m_config.Workspace.FilePath, file);
  EXPECT_NE(readAll(m_configPath).find(file), std::string::npos);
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
      {write("notes.mrlt", std::vector<uint8_t>(32, 'x')), "Can't read file! notes.mrlt: invalid prefix"},
      {write("short.mrlt", {'M', 'I', 'R'}), "Can't read file! short.mrlt: data too short"},
      {path("gone.mrlt"), "Can't read file! gone.mrlt: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(drop(c.file));
    ASSERT_TRUE(core::WaitOnUiUntil([&] {
      for (const QString& text : toastTexts(m_window)) {
        if (text.startsWith(c.toast)) return true;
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
