/*
 * Tests refreshing a collection that is already shown, through Control+R and through
 * RefreshCollection. A refresh reports its course through notices: running, with progress, then
 * idle on success or cancellation and failed with a cause otherwise. Collection states change only
 * when a download is actually shown. The tests therefore wait for the notice to end, then check
 * the states, the artists shown, the cache file on disk and the log.
 */
#include "shortcuts/shortcuts.h"

#include "importer/binary_importer.h"
#include "loading_fixture.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <fstream>
#include <iterator>

namespace mirolt::shortcuts {
namespace {

using namespace collection;
using namespace std::chrono_literals;

// A collection loaded from the saved copy beside the configuration, as after a start.
class RefreshShortcutTest : public test::LoadingFixture {
 protected:
  // The base SetUp loads cfg from the configuration file, so the settings have to be filled in
  // after it. Whatever loading the saved copy announces is cleared last, leaving the tests only
  // what the refresh itself causes.
  void SetUp() override {
    LoadingFixture::SetUp();
    cfg.Private.UserID = kKey;
    cfg.Workspace.Api = service.Url();
    cfg.Workspace.FilePath = CachePath();
    WriteExport(CachePath(), "Saved Artist");
    auto saved = importer::Decode(CachePath());
    ASSERT_TRUE(saved);
    domain->UpdateCollection(&*saved);
    states.clear();
    notices.clear();
  }

  // Reads the artist back from the cache file on disk, independently of what the domain shows. A
  // missing, broken or empty file gives "undecodable", so a comparison fails instead of crashing.
  std::string CacheArtist() {
    auto albums = importer::Decode(CachePath());
    return albums && !albums->Albums.empty() ? albums->Albums.front()->Artist : "undecodable";
  }
};

TEST_F(RefreshShortcutTest, ControlRShowsTheDownloadWithoutARestart) {
  QWidget window;
  SetShortcuts(&window, &cfg, domain);
  window.show();
  // A Qt shortcut with the default window context fires only while its window is active.
  QApplication::setActiveWindow(&window);
  test::LogCapture log;

  for (auto other : {Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | other);
  }
  EXPECT_TRUE(notices.empty());
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);  // ignored: already running

  // A successful end equals a default-built notice, so neither a cause nor progress is left over
  // from the running download.
  EXPECT_EQ(WaitForNoticeEnd(), RefreshNotice());
  EXPECT_EQ(states, (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(service.RequestCount(service::Route::Export), 1);
  EXPECT_EQ(Artists(), std::vector<std::string>{"Downloaded Artist"});
  // The full list shows that the second press logged nothing. The cover line appears because the
  // fixture's single album is exported without one.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Refreshing collection from API\n", "1 album without a cover\n"}));
}

TEST_F(RefreshShortcutTest, WithoutKeyOrApiNothingHappensNothingIsLoggedAndTheReasonIsWorded) {
  EXPECT_EQ(RefreshBlockedReason(cfg), QString());
  // The pair names a function pointer type, to which these lambdas convert because they capture
  // nothing.
  const std::pair<void (*)(config::Configuration&), const char*> cases[] = {
      {[](config::Configuration& c) { c.Private.UserID.clear(); },
       "Can't refresh: no collection key is set. Enter yours under Settings, Collection."},
      {[](config::Configuration& c) { c.Workspace.Api.clear(); },
       "Can't refresh: no API address is set. Enter it under Settings, Networking."},
  };
  // RefreshCollection only returns false and stays silent; the wording for the user comes from
  // RefreshBlockedReason, which gives an empty string for the complete configuration above.
  for (const auto& [clear, reason] : cases) {
    config::Configuration incomplete = cfg;
    clear(incomplete);
    test::LogCapture log;
    EXPECT_FALSE(RefreshCollection(incomplete, domain));
    EXPECT_EQ(RefreshBlockedReason(incomplete), QString::fromUtf8(reason));
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(service.RequestCount(), 0);
}

// A failed refresh keeps the collection on screen and the saved copy on disk, and says why,
// telling the causes apart; the log line carries the status.
TEST_F(RefreshShortcutTest, AFailedRefreshKeepsWhatIsShown) {
  struct Case {
    const char* name;
    service::Mode mode;
    // Zero in the rows whose mode does not send a fixed status.
    int status;
    std::string cause;
    std::string logLine;
  };
  // The log wording splits the causes in two. Refusals, service errors and timeouts read "Cannot
  // connect", while an answer that arrived but cannot be used reads "Collection download not
  // used", with its status: 204 for the empty collection, 200 for the HTML page. 401, 403 and 404
  // all count as a refused key.
  const std::vector<Case> cases = {
      {"401", service::Mode::FixedStatus, 401, "the service refused the collection key (HTTP 401)",
       "Cannot connect to Mirolt: key refused, status 401\n"},
      {"403", service::Mode::FixedStatus, 403, "the service refused the collection key (HTTP 403)",
       "Cannot connect to Mirolt: key refused, status 403\n"},
      {"404", service::Mode::FixedStatus, 404, "the service refused the collection key (HTTP 404)",
       "Cannot connect to Mirolt: key refused, status 404\n"},
      {"500", service::Mode::FixedStatus, 500, "the service failed (HTTP 500)",
       "Cannot connect to Mirolt: service failed, status 500\n"},
      {"hang", service::Mode::NeverAnswer, 0, "the service did not answer in time",
       "Cannot connect to Mirolt: no answer in time, status 0\n"},
      {"empty collection", service::Mode::NoContent, 0, "the service reports an empty collection",
       "Collection download not used: collection empty, status 204\n"},
      {"HTML instead of an export", service::Mode::Serve, 0,
       "the service sent something that is not a collection export",
       "Collection download not used: not an export, status 200\n"},
  };
  importer::DownloadOptions options;
  // Shortens the stall limit so that the hanging service fails well within the ten seconds
  // WaitForNoticeEnd allows.
  options.stallTimeout = 300ms;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    notices.clear();
    service.SetMode(c.mode);
    service.SetFixedStatus(c.status);
    service.SetExport(std::string(c.name).starts_with("HTML") ? "<html><body>Maintenance</body></html>"
                                                              : ExportBytes("Downloaded Artist"));
    test::LogCapture log;

    ASSERT_TRUE(RefreshCollection(cfg, domain, options));
    RefreshNotice end = WaitForNoticeEnd();
    EXPECT_EQ(end.phase, RefreshNotice::Phase::Failed);
    EXPECT_EQ(end.cause, c.cause);
    EXPECT_FALSE(end.savedCopyDate.empty());
    // No state at all may be announced, not even loading: a failed refresh must not disturb the
    // pages.
    EXPECT_TRUE(states.empty()) << "the pages were told to change";
    EXPECT_EQ(domain->GetCollectionState(), CollectionStateLoaded);
    EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
    // The file on disk must still hold the old export, so a failed download may not overwrite it.
    EXPECT_EQ(CacheArtist(), "Saved Artist");
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
  }
}

// With no collection shown, Control+R fetches the first one: its notices say so, running and
// failed alike, and never call it a refresh.
TEST_F(RefreshShortcutTest, WithNothingShownItIsAFirstDownload) {
  const std::pair<CollectionState, RefreshNotice::Purpose> cases[] = {
      {CollectionStateLoaded, RefreshNotice::Purpose::Refresh},
      {CollectionStateUnloaded, RefreshNotice::Purpose::FirstDownload},
      {CollectionStateInvalidFile, RefreshNotice::Purpose::FirstDownload},
      {CollectionStateEnterKey, RefreshNotice::Purpose::FirstDownload},
  };
  // Every download here ends in failure, so none of them can replace the state a case has set.
  service.SetMode(service::Mode::FixedStatus);
  for (const auto& [state, purpose] : cases) {
    SCOPED_TRACE(state);
    // Only the state differs between the cases, and the purpose has to follow from it. The notices
    // are cleared after it is set, so that the check at the end sees this case's download alone.
    domain->SetCollectionState(state);
    notices.clear();
    ASSERT_TRUE(RefreshCollection(cfg, domain));
    // The running notice is already there when RefreshCollection returns, before any events are
    // waited for.
    EXPECT_EQ(domain->GetRefreshNotice().phase, RefreshNotice::Phase::Running);
    const RefreshNotice end = WaitForNoticeEnd();
    EXPECT_EQ(end.phase, RefreshNotice::Phase::Failed);
    for (const RefreshNotice& notice : notices) EXPECT_EQ(notice.purpose, purpose);
  }
}

// While the download runs the notice carries how far it has come, against the length when the
// service sends one; cancelling or a failure keeps the collection shown and the saved copy.
TEST_F(RefreshShortcutTest, TheNoticeFollowsTheDownloadUntilItEndsOrIsCancelled) {
  // How a case is meant to end: the download is shown, the test cancels it, or the service breaks
  // off partway.
  enum class End { Shown, Cancelled, Failed };
  struct Case {
    const char* name;
    service::Mode mode;
    bool lengthKnown;
    End end;
  };
  const Case cases[] = {
      {"known length", service::Mode::SlowDrip, true, End::Shown},
      {"unknown length", service::Mode::SlowChunked, false, End::Shown},
      {"cancelled", service::Mode::SlowDrip, true, End::Cancelled},
      {"cut short", service::Mode::CutShort, true, End::Failed},
  };
  const std::string download = ExportBytes("Downloaded Artist");
  const std::string saved = ExportBytes("Saved Artist");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have replaced the cache and the collection shown, so both are put back
    // first. The temporary stream closes at the end of the statement, which writes the file out
    // before Decode reads it.
    std::ofstream(CachePath(), std::ios::binary | std::ios::trunc) << saved;
    auto savedAlbums = importer::Decode(CachePath());
    domain->UpdateCollection(&*savedAlbums);
    notices.clear();
    service.SetMode(c.mode);
    // The piece size set below is an eighth of the export plus one byte, which gives at most eight
    // pieces and never an empty one. An export of 200 bytes would go out in pieces of 26: seven
    // full ones and a last one of 18.
    service.SetExport(download);
    // Eight pieces over about 0.6 s: several reports, each a piece or more apart.
    service.SetDrip(download.size() / 8 + 1, 80ms);
    test::LogCapture log;

    ASSERT_TRUE(RefreshCollection(cfg, domain));
    if (c.end == End::Cancelled) {
      // Waits for a first progress report, so that the cancellation meets a download under way and
      // the list of reports below is not empty.
      ASSERT_TRUE(core::WaitOnUiUntil([&] { return !notices.empty() && notices.back().progress; }, 10000));
      domain->CancelDownload();
    }
    const RefreshNotice end = WaitForNoticeEnd();

    std::vector<core::TransferProgress> reports;
    for (const RefreshNotice& notice : notices) {
      if (notice.phase == RefreshNotice::Phase::Running && notice.progress) reports.push_back(*notice.progress);
    }
    ASSERT_FALSE(reports.empty());
    for (size_t i = 0; i < reports.size(); ++i) {
      // A total of 0 stands for a length the service did not announce.
      EXPECT_EQ(reports[i].total, c.lengthKnown ? download.size() : 0u) << i;
      EXPECT_GE(reports[i].bytesPerSecond, 0) << i;
      // The received count may repeat between reports but must not go back.
      if (i > 0) EXPECT_GE(reports[i].received, reports[i - 1].received) << i;
    }
    if (c.end == End::Shown) {
      // At least two reports are needed to show progress at all, and the last one must reach the
      // full size.
      EXPECT_GE(reports.size(), 2u);
      EXPECT_EQ(reports.back().received, download.size());
      EXPECT_EQ(end, RefreshNotice());
      EXPECT_EQ(Artists(), std::vector<std::string>{"Downloaded Artist"});
      EXPECT_EQ(CacheArtist(), "Downloaded Artist");
      continue;
    }
    // From here on only the cancelled and the cut-short case remain; neither may have received the
    // whole export.
    EXPECT_LT(reports.back().received, download.size());
    // Cancelling is the user's own choice and ends idle, while a broken transfer ends as failed.
    EXPECT_EQ(end.phase, c.end == End::Cancelled ? RefreshNotice::Phase::Idle : RefreshNotice::Phase::Failed);
    EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
    std::ifstream cache(CachePath(), std::ios::binary);
    // Compares the raw bytes, which is stricter than decoding: even a partly rewritten cache file
    // would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cache), {}), saved);
    if (c.end == End::Cancelled) {
      // The status is 200 because the answer had already begun when the download was cancelled.
      EXPECT_TRUE(log.Contains("Collection download not used: download cancelled, status 200\n"));
    }
  }
}

// The configuration's download limit reaches the download: an answer above it is stopped and
// what is shown stays, though the same answer passes the built-in limit.
TEST_F(RefreshShortcutTest, TheConfiguredDownloadLimitHolds) {
  cfg.Workspace.MaxDownloadMB = 1;
  // Appends 2 << 20 = 2,097,152 zero bytes to a valid export, which puts the answer well above the
  // limit of 1 MB set above.
  service.SetExport(ExportBytes("Downloaded Artist") + std::string(size_t{2} << 20, '\0'));
  test::LogCapture log;
  ASSERT_TRUE(RefreshCollection(cfg, domain));
  EXPECT_EQ(WaitForNoticeEnd().cause, "the download is larger than the size limit");
  EXPECT_TRUE(log.Contains("Collection download not used: download too large, status 200\n"));
  EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
  EXPECT_EQ(CacheArtist(), "Saved Artist");
}

// The address in cfg was taken in SetUp while the service was running, so the request goes to a
// port where nothing listens any more.
TEST_F(RefreshShortcutTest, AnAbsentServiceIsNoConnection) {
  service.Stop();
  ASSERT_TRUE(RefreshCollection(cfg, domain));
  EXPECT_EQ(WaitForNoticeEnd().cause, "no connection to the service");
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(Artists(), std::vector<std::string>{"Saved Artist"});
}

// After a refresh the download is what is shown, also when a file opened by hand was shown
// before; the configuration then names the cache file.
TEST_F(RefreshShortcutTest, TheDownloadReplacesAFileOpenedByHand) {
  // WriteExport returns the name it was given, so the configuration and the decoded file are the
  // same absolute path.
  cfg.Workspace.FilePath = WriteExport(Dir() + "/picked.mrlt", "Picked Artist");
  auto picked = importer::Decode(cfg.Workspace.FilePath);
  domain->UpdateCollection(&*picked);

  ASSERT_TRUE(RefreshCollection(cfg, domain));
  EXPECT_EQ(WaitForNoticeEnd(), RefreshNotice());
  EXPECT_EQ(Artists(), std::vector<std::string>{"Downloaded Artist"});
  // The refresh changes the caller's configuration in memory, and loading the file again shows
  // that the new path was also saved to disk for the next start.
  EXPECT_EQ(cfg.Workspace.FilePath, CachePath());
  EXPECT_EQ(config::Load(Dir() + "/config.toml").Config.Workspace.FilePath, CachePath());
}

}  // namespace
}  // namespace mirolt::shortcuts
