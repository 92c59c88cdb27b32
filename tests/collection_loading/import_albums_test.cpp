#include "importer/collection_tasks.h"

#include "importer/binary_importer.h"
#include "loading_fixture.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>

namespace mirolt::importer {
namespace {

using namespace collection;
namespace fs = std::filesystem;

class ImportAlbumsTest : public test::LoadingFixture {
 protected:
  void Import(DownloadOptions options = {}) { ImportAlbums(SourceOf(cfg), domain, &cfg, options); }
};

TEST_F(ImportAlbumsTest, OutcomesFollowTheDownloadAndTheConfiguredFile) {
  enum class Path { None, Good, Other, Bad, Folder, Cache };
  struct Case {
    const char* name;
    bool withKey;
    const char* api;  // "service" = the stand-in
    service::Mode mode;
    Path filePath;
    std::vector<CollectionState> expected;
    const char* expectedArtist;  // first artist once loaded
    int expectedRequests;
    RefreshNotice::Phase expectedNotice;
    Path expectedFilePath;
    // With nothing shown yet, the download is the collection's first, not a refresh.
    RefreshNotice::Purpose expectedPurpose = RefreshNotice::Purpose::Refresh;
  };
  constexpr auto kFirst = RefreshNotice::Purpose::FirstDownload;
  using enum RefreshNotice::Phase;
  const std::vector<Case> cases = {
      {"no key, no file", false, "service", service::Mode::Serve, Path::None,
       {CollectionStateUnloaded}, nullptr, 0, Idle, Path::None},
      {"unparseable api: no request, file read", true, "http://a b", service::Mode::Serve, Path::Good,
       {CollectionStateIsLoading, CollectionStateLoaded}, "File Artist", 0, Idle, Path::Good},
      {"undecodable file", false, "service", service::Mode::Serve, Path::Bad,
       {CollectionStateInvalidFile}, nullptr, 0, Idle, Path::Bad},
      // A folder's size reads as 2^63 - 1: the load must end, not size a buffer by it.
      {"a folder as the file", false, "service", service::Mode::Serve, Path::Folder,
       {CollectionStateInvalidFile}, nullptr, 0, Idle, Path::Folder},
      // The download is shown and becomes the file to load, where there was none before.
      {"download without a file", true, "service", service::Mode::Serve, Path::None,
       {CollectionStateIsLoading, CollectionStateLoaded}, "Downloaded Artist", 1, Idle, Path::Cache, kFirst},
      {"download over the saved copy", true, "service", service::Mode::Serve, Path::Cache,
       {CollectionStateIsLoading, CollectionStateLoaded, CollectionStateIsLoading, CollectionStateLoaded},
       "Downloaded Artist", 1, Idle, Path::Cache},
      // A file the user opened by hand stays shown; the download refreshes the cache only.
      {"download beside a file opened by hand", true, "service", service::Mode::Serve, Path::Other,
       {CollectionStateIsLoading, CollectionStateLoaded}, "Other Artist", 1, Idle, Path::Other},
      {"empty collection keeps the file shown", true, "service", service::Mode::NoContent, Path::Good,
       {CollectionStateIsLoading, CollectionStateLoaded}, "File Artist", 1, Failed, Path::Good},
      {"empty collection without a file", true, "service", service::Mode::NoContent, Path::None,
       {CollectionStateInvalidFile}, nullptr, 1, Failed, Path::None, kFirst},
      {"refused key without a file", true, "service", service::Mode::FixedStatus, Path::None,
       {CollectionStateUnloaded}, nullptr, 1, Failed, Path::None, kFirst},
  };
  WriteExport("good.mrlt", "File Artist");
  WriteExport("other.mrlt", "Other Artist");
  std::ofstream("bad.mrlt") << "MIROLT garbage 251225";
  std::filesystem::create_directory("folder.mrlt");
  service.SetFixedStatus(401);
  auto pathOf = [&](Path path) -> std::string {
    switch (path) {
      case Path::None: return "";
      case Path::Good: return "good.mrlt";
      case Path::Other: return "other.mrlt";
      case Path::Bad: return "bad.mrlt";
      case Path::Folder: return "folder.mrlt";
      case Path::Cache: return CachePath();
    }
    return "";
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteExport(CachePath(), "Saved Artist");
    states.clear();
    notices.clear();
    int requestsBefore = service.RequestCount();
    service.SetMode(c.mode);
    cfg.Private.UserID = c.withKey ? kKey : "";
    cfg.Workspace.Api = std::string(c.api) == "service" ? service.Url() : c.api;
    cfg.Workspace.FilePath = pathOf(c.filePath);
    Import();

    auto seen = WaitForStates(c.expected.size());
    if (c.expectedRequests > 0) WaitForNoticeEnd();
    ASSERT_TRUE(test::FinishBackgroundWork());  // nothing further can arrive
    EXPECT_EQ(states, c.expected);
    EXPECT_EQ(service.RequestCount() - requestsBefore, c.expectedRequests);
    EXPECT_EQ(domain->GetRefreshNotice().phase, c.expectedNotice);
    for (const RefreshNotice& notice : notices) {
      if (notice.phase != Idle) EXPECT_EQ(notice.purpose, c.expectedPurpose);
    }
    EXPECT_EQ(cfg.Workspace.FilePath, pathOf(c.expectedFilePath));
    if (c.expectedArtist) {
      ASSERT_FALSE(Artists().empty());
      EXPECT_EQ(Artists().front(), c.expectedArtist);
    }
  }
}

TEST_F(ImportAlbumsTest, ConnectionErrorKeepsTheConfiguredFileAndSaysWhy) {
  test::LogCapture log;
  WriteExport("good.mrlt", "File Artist");
  cfg.Private.UserID = kKey;
  cfg.Workspace.Api = service.Url();
  cfg.Workspace.FilePath = "good.mrlt";
  service.Stop();

  Import();

  EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(WaitForNoticeEnd(), RefreshNotice::Failed("no connection to the service"));
  EXPECT_EQ(Artists(), std::vector<std::string>{"File Artist"});
  EXPECT_TRUE(log.Contains("Cannot connect to Mirolt: no connection, status 0\n"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

// A service that never answers does not hold back the saved copy: it is shown at once, marked
// with its date, and stays when the download finally fails.
TEST_F(ImportAlbumsTest, TheSavedCopyShowsWhileTheServiceHangs) {
  WriteExport(CachePath(), "Saved Artist");
  cfg.Private.UserID = kKey;
  cfg.Workspace.Api = service.Url();
  cfg.Workspace.FilePath = CachePath();
  service.SetMode(service::Mode::NeverAnswer);
  const int requestsBefore = service.RequestCount();

  Import();  // the default stall limit: a minute without an answer

  EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().phase, RefreshNotice::Phase::Running);
  EXPECT_FALSE(notices.back().savedCopyDate.empty());

  // The saved copy shows before the request goes out: stop the service only once it holds the
  // request, or the download finds no service at all.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return service.RequestCount() > requestsBefore; }));
  service.Stop();  // the held request now ends with 503
  RefreshNotice end = WaitForNoticeEnd();
  EXPECT_EQ(end.phase, RefreshNotice::Phase::Failed);
  EXPECT_EQ(end.cause, "the service failed (HTTP 503)");
  EXPECT_FALSE(end.savedCopyDate.empty());
  EXPECT_EQ(states.size(), 2u);
  EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
}

// The cache file lives beside the configuration file under its absolute path, so a start from
// any working folder finds it; a relative FilePath still works from its own folder.
TEST_F(ImportAlbumsTest, TheDownloadIsFoundFromAnyWorkingFolder) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  cfg.Private.UserID = kKey;
  cfg.Workspace.Api = service.Url();
  QDir::setCurrent(elsewhere.path());

  Import();
  WaitForStates(2);
  ASSERT_EQ(WaitForNoticeEnd().phase, RefreshNotice::Phase::Idle);
  EXPECT_EQ(cfg.Workspace.FilePath, CachePath());
  EXPECT_TRUE(fs::path(cfg.Workspace.FilePath).is_absolute());
  EXPECT_FALSE(fs::exists(fs::path(elsewhere.path().toStdString()) / kCacheFileName));

  // The next start, from yet another folder and offline: the file the configuration names loads.
  config::Configuration saved = config::Load(Dir() + "/config.toml").Config;
  EXPECT_EQ(saved.Workspace.FilePath, CachePath());
  saved.Private.UserID.clear();
  states.clear();
  ImportAlbums(SourceOf(saved), domain, &saved);
  EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(Artists(), std::vector<std::string>{"Downloaded Artist"});

  // An older configuration holding the relative name, started from another folder with the
  // service: the download is shown and the configuration names it absolutely from then on.
  QDir::setCurrent(elsewhere.path());
  saved.Private.UserID = kKey;
  saved.Workspace.FilePath = kCacheFileName;
  states.clear();
  notices.clear();
  ImportAlbums(SourceOf(saved), domain, &saved);
  EXPECT_EQ(WaitForNoticeEnd(), RefreshNotice());
  EXPECT_EQ(states, (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(saved.Workspace.FilePath, CachePath());
  saved.Private.UserID.clear();

  // An older configuration holding the relative name, started from the configuration's folder.
  QDir::setCurrent(QString::fromStdString(Dir()));
  saved.Workspace.FilePath = kCacheFileName;
  states.clear();
  ImportAlbums(SourceOf(saved), domain, &saved);
  EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
}

}  // namespace
}  // namespace mirolt::importer
