#include "ui/views/collection_key_form.h"

#include "importer/api_importer.h"
#include "importer/cache_file.h"
#include "tools/mirolt-service/service-standin.h"
#include "ui/components/aero_button.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/views/all_artist_view.h"
#include "ui/views/artist_tile_grid.h"
#include "views/all_artists_fixtures.h"

#include "support/log_capture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace mirolt::views {
namespace {

using namespace artiststest;

// Has the 36 characters a key needs: 32 hex digits in groups of 8, 4, 4, 4 and 12, with four
// hyphens. The letters are lower case on purpose, as the upper-case row below relies on the
// difference.
constexpr char kKey[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
// Expected while the entry holds too little, an empty entry on Connect included; text of full
// length that is not a key gets the other message.
const QString kShortKey = QStringLiteral("A collection key is 36 characters long");
const QString kInvalidKey = QStringLiteral("Invalid collection key");

// A list that cannot be exported gives an empty string and no failure here, so a test would only
// notice it later, in the download.
std::string exportBytes(const api::AlbumList& list) {
  auto bytes = list.ExportAsBinary();
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// SuccessfulDownloadStoresTheKeyAndShowsTheCollection expects exactly these two names, in this
// order.
api::AlbumList twoArtists() {
  api::AlbumList list;
  list.Albums = {MakeAlbum("1", "Ane Brun", "Spending Time", 2003, 1),
                 MakeAlbum("2", "Kent", "Isola", 1997, 2)};
  return list;
}

// The all-artists page showing the key form, with the service stand-in as the configured API.
class KeyForm : public ::testing::Test {
 protected:
  KeyForm() : world(collection::CollectionStateEnterKey) {
    service.SetKey(kKey);
    service.SetExport(exportBytes(twoArtists()));
    world.config.Workspace.Api = service.Url();
    page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
    world.glass.Place(page);
  }

  // Searched for on every call because a loaded collection or a new state replaces the body; a
  // kept pointer could dangle. Null while the page shows something else, so entry() may be called
  // only when the form is there.
  CollectionKeyForm* form() const { return page->Body()->findChild<CollectionKeyForm*>(); }
  QLineEdit* entry() const { return form()->Entry(); }
  // Enter in the entry, as the user connects.
  void pressEnter() const { QTest::keyClick(entry(), Qt::Key_Return); }
  // Waits for a started download to hand its last change back.
  bool downloadEnds() {
    // A form that is gone counts as ended, since success replaces it with the grid. It is also
    // true at once when no download is shown, so callers that care check ShowsDownload() first.
    // Gives up with false after 10 seconds.
    return core::WaitOnUiUntil([&] { return form() == nullptr || !form()->ShowsDownload(); }, 10000);
  }
  // Needed by tests that check focus or isVisible(): Qt reports a widget as visible only when its
  // window is shown, and gives keyboard focus only in an active window.
  void showActive() {
    world.glass.window->show();
    QApplication::setActiveWindow(world.glass.window);
  }

  service::ServiceStandIn service;
  PageWorld world;
  AllArtistsPage* page = nullptr;
};

// Typing only checks the key; a valid key is downloaded on Enter, never on its last character.
TEST_F(KeyForm, ChecksTheKeyAndDownloadsOnEnter) {
  struct Case {
    const char* name;
    QString typed;
    // Differs from the typed text only where that is longer than 36 characters and gets cut.
    QString entryAfter;
    QString message;  // empty: a valid key
  };
  const QString key = QString::fromLatin1(kKey);
  // The misplaced hyphen keeps the length at 36, so only the check of positions can refuse it.
  // Eighteen é are 18 characters but 36 bytes in UTF-8, and they must be called invalid, not
  // short. In the "zz" row the text is 2 + 36 = 38 characters, and the cut drops the key's last
  // two.
  const Case cases[] = {
      {"short", "0f8fad5b", "0f8fad5b", kShortKey},
      {"letter outside a-f", "0f8fad5g-d9cb-469f-a165-70867728950e", "0f8fad5g-d9cb-469f-a165-70867728950e",
       kInvalidKey},
      {"hyphen out of place", "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5bd-9cb-469f-a165-70867728950e",
       kInvalidKey},
      {"36 bytes of wide characters", QString(18, QChar(0x00E9)), QString(18, QChar(0x00E9)), kInvalidKey},
      // Pasting 40 characters keeps the first 36, which are then checked as a key.
      {"pasted 40", key + "ffff", key, QString()},
      {"pasted 40, invalid head", "zz" + key.left(38), ("zz" + key).left(36), kInvalidKey},
      {"upper case", key.toUpper(), key.toUpper(), QString()},
  };
  int downloads = 0;
  for (const Case& c : cases) {
    // Asks for the form again, since a row that downloaded successfully has replaced it. Waiting
    // for an empty message keeps the previous row's message out of this one.
    world.domain->SetCollectionState(collection::CollectionStateEnterKey);
    ASSERT_TRUE(core::WaitOnUiUntil([&] { return form() != nullptr && form()->Message().isEmpty(); }, 10000));
    // Without this a valid key's empty message could simply be that of a fresh form; now it has to
    // be cleared by the check.
    entry()->setText(QStringLiteral("0f8"));  // leaves the short-key message behind
    entry()->setText(c.typed);
    EXPECT_EQ(entry()->text(), c.entryAfter) << c.name;
    EXPECT_EQ(form()->Message(), c.message) << c.name;
    EXPECT_FALSE(form()->ShowsDownload()) << c.name;
    // The counter still holds the rows before this one, so a request sent by typing alone would
    // show here. It ends at 2, for the pasted key and the upper-case one.
    EXPECT_EQ(service.RequestCount(service::Route::Export), downloads) << c.name;
    pressEnter();
    if (c.message.isEmpty()) {
      ++downloads;
      EXPECT_TRUE(form()->ShowsDownload()) << c.name;
      ASSERT_TRUE(downloadEnds()) << c.name;
    } else {
      EXPECT_FALSE(form()->ShowsDownload()) << c.name;
      EXPECT_EQ(form()->Message(), c.message) << c.name;
    }
  }
  // The stand-in only knows the lower-case key: the upper-case one did reach it.
  EXPECT_EQ(service.RequestCount(service::Route::Export), downloads);
  // Reads the last request, so the upper-case row must stay the last valid one in the table. The
  // key has to go out as typed, not lowered.
  EXPECT_EQ(service.LastRequest()->Header("X-Collection-Key").value_or(""), key.toUpper().toStdString());
}

TEST_F(KeyForm, TheEntryHasTheFocusAndKeepsItThroughTheDownload) {
  // Starts before the first character is typed, so that the search for the key at the end covers
  // typing, checking and download.
  mirolt::test::LogCapture log;
  showActive();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return form() != nullptr && entry()->hasFocus(); }, 10000));
  const QString key = QString::fromLatin1(kKey);
  // One character at a time: after 35 the message still says the key is short, after the 36th it
  // is empty, and even then no download has begun.
  for (int i = 1; i <= key.size(); ++i) {
    QTest::keyClicks(entry(), key.mid(i - 1, 1));
    ASSERT_EQ(form()->Message(), i < key.size() ? kShortKey : QString()) << i;
    ASSERT_FALSE(form()->ShowsDownload()) << i;
  }
  EXPECT_EQ(service.RequestCount(service::Route::Export), 0);
  EXPECT_TRUE(entry()->hasFocus());
  pressEnter();
  EXPECT_TRUE(form()->ShowsDownload());
  EXPECT_TRUE(entry()->hasFocus());
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return world.domain->GetCollectionState() == collection::CollectionStateLoaded; }, 10000));
  EXPECT_EQ(service.RequestCount(service::Route::Export), 1);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

// While the download runs the form stays up: the entry takes no typing, the progress row and
// Cancel stand where Connect was, and a second Enter starts nothing. Cancel ends it with the
// reason under an entry that can be edited again.
TEST_F(KeyForm, ShowsProgressWithCancelAndThenTheOutcome) {
  // A slow answer keeps the download running while the checks below look at it; a quick one could
  // replace the form before Cancel is tapped.
  service.SetMode(service::Mode::SlowDrip);
  service.SetDrip(64, std::chrono::milliseconds(200));
  showActive();
  entry()->setText(QString::fromLatin1(kKey));
  pressEnter();
  ASSERT_TRUE(form()->ShowsDownload());
  EXPECT_TRUE(entry()->isReadOnly());
  EXPECT_TRUE(form()->ProgressBar()->isVisible());
  EXPECT_TRUE(form()->CancelButton()->isVisible());
  EXPECT_FALSE(form()->ConnectButton()->isVisible());
  // The space before the ellipsis is a no-break one, and the comparison is exact.
  EXPECT_EQ(form()->Message(), QStringLiteral("Downloading your collection\u00A0…"));
  EXPECT_EQ(world.domain->GetRefreshNotice().purpose, collection::RefreshNotice::Purpose::FirstDownload);
  // Both ways to connect are tried during the download; the request count of 1 at the end shows
  // that neither started another.
  pressEnter();
  Tap(form()->ConnectButton());
  // Progress arrives while the form is up.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return world.domain->GetRefreshNotice().progress.has_value(); }, 10000));
  // Progress alone must not change the state, or the page would drop the form in the middle of the
  // download.
  EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateEnterKey);

  Tap(form()->CancelButton());
  ASSERT_TRUE(downloadEnds());
  EXPECT_EQ(form()->Message(), QStringLiteral("The download was cancelled."));
  EXPECT_FALSE(entry()->isReadOnly());
  EXPECT_TRUE(entry()->hasFocus());
  EXPECT_FALSE(form()->ProgressBar()->isVisible());
  EXPECT_TRUE(form()->ConnectButton()->isVisible());
  EXPECT_EQ(service.RequestCount(service::Route::Export), 1);
  // The key is kept only after a download that succeeded, so a cancelled one leaves the
  // configuration without it.
  EXPECT_TRUE(world.config.Private.UserID.empty());
}

// A download that runs already (a refresh) is shown, not doubled: Connect starts none, and the
// form follows it to its end.
TEST_F(KeyForm, JoinsADownloadThatRunsAlready) {
  world.domain->SetRefreshNotice(collection::RefreshNotice::Running());
  world.domain->SetCollectionState(collection::CollectionStateEnterKey);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return form() != nullptr && form()->ShowsDownload(); }, 10000));
  entry()->setText(QString::fromLatin1(kKey));
  pressEnter();
  Tap(form()->ConnectButton());
  EXPECT_EQ(service.RequestCount(service::Route::Export), 0);
  EXPECT_TRUE(form()->CancelButton()->isVisible());

  // The notice carries a bare phrase; the form gives it a capital letter and a full stop. It is
  // checked without waiting, so the form has to follow the notice within this call.
  world.domain->SetRefreshNotice(collection::RefreshNotice::Failed("the service failed (HTTP 500)"));
  EXPECT_FALSE(form()->ShowsDownload());
  EXPECT_EQ(form()->Message(), QStringLiteral("The service failed (HTTP 500)."));
  EXPECT_FALSE(entry()->isReadOnly());
}

// Each failure is told apart under the entry, nothing is stored, and the focus stays in the
// entry so that a corrected key can be typed at once.
TEST_F(KeyForm, ReportsEachDownloadOutcome) {
  struct Case {
    const char* name;
    std::function<void(service::ServiceStandIn&)> setUp;
    QString message;
  };
  // For "cannot store", a directory with something in it takes the cache file's name, so no file
  // can be put there. The 401 and 404 rows share their wording and differ in the status alone.
  const Case cases[] = {
      {"empty collection", [](auto& s) { s.SetMode(service::Mode::NoContent); },
       QStringLiteral("This collection is empty!")},
      {"service failed", [](auto& s) { s.SetMode(service::Mode::FixedStatus); },
       QStringLiteral("The service failed (HTTP 500).")},
      {"refused key", [](auto& s) {
         s.SetMode(service::Mode::FixedStatus);
         s.SetFixedStatus(401);
       },
       QStringLiteral("The service refused the collection key (HTTP 401).")},
      {"unknown key", [](auto& s) { s.SetKey("another"); },
       QStringLiteral("The service refused the collection key (HTTP 404).")},
      {"no connection", [](auto& s) { s.Stop(); }, QStringLiteral("No connection to the service.")},
      {"cannot store",
       [](auto&) { std::filesystem::create_directories(std::filesystem::path(importer::kCacheFileName) / "x"); },
       QStringLiteral("The download could not be saved.")},
      {"not an export", [](auto& s) { s.SetExport("MIROLT garbage 251225"); },
       QStringLiteral("The service sent something that is not a collection export.")},
  };
  showActive();
  for (const Case& c : cases) {
    service::ServiceStandIn standIn;
    standIn.SetKey(kKey);
    standIn.SetExport(exportBytes(twoArtists()));
    // The address is taken before setUp runs, so the "no connection" row points at a server that
    // has just stopped.
    world.config.Workspace.Api = standIn.Url();
    c.setUp(standIn);
    world.domain->SetCollectionState(collection::CollectionStateEnterKey);
    ASSERT_TRUE(core::WaitOnUiUntil([&] { return form() != nullptr && form()->isVisible(); }, 10000)) << c.name;
    entry()->setFocus();
    entry()->setText(QString::fromLatin1(kKey));
    pressEnter();
    ASSERT_TRUE(downloadEnds()) << c.name;
    // downloadEnds() also accepts a form that is gone, so a download that wrongly succeeded is
    // caught here, before form() is used.
    ASSERT_NE(form(), nullptr) << c.name;
    EXPECT_EQ(form()->Message(), c.message) << c.name;
    EXPECT_TRUE(entry()->hasFocus()) << c.name;
    EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateEnterKey) << c.name;
    // Clears the directory made by the "cannot store" row; left in place, it would stand in the
    // way of later downloads.
    std::filesystem::remove_all(importer::kCacheFileName);
  }
  // Nothing was stored for a failed download.
  EXPECT_TRUE(world.config.Private.UserID.empty());
  EXPECT_EQ(world.ConfigFileText().find(kKey), std::string::npos);
}

TEST_F(KeyForm, SuccessfulDownloadStoresTheKeyAndShowsTheCollection) {
  entry()->setText(QString::fromLatin1(kKey));
  Tap(form()->ConnectButton());
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return page->Body()->findChild<ArtistTileGrid*>() != nullptr; }, 10000));
  EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateLoaded);
  EXPECT_EQ(world.domain->Artists().Get(), (std::vector<std::string>{"Ane Brun", "Kent"}));
  EXPECT_EQ(world.config.Private.UserID, kKey);
  // The cache file beside the configuration, by its absolute path.
  const std::string cache = importer::CacheFileBeside(world.config.ConfigFileLocation()).string();
  EXPECT_EQ(world.config.Workspace.FilePath, cache);
  EXPECT_TRUE(std::filesystem::path(cache).is_absolute());
  EXPECT_TRUE(std::filesystem::exists(cache));
  // The values in memory were checked above; this reads the file itself, since they could be set
  // without being saved.
  const std::string saved = world.ConfigFileText();
  EXPECT_NE(saved.find(kKey), std::string::npos);
  EXPECT_NE(saved.find(cache), std::string::npos);
}

// Connect (or Enter) tries the key in the entry again, after a failure too; Back returns to the
// first screen, and gives up a download the form started.
TEST_F(KeyForm, ConnectRetriesTheKeyAndBackLeavesTheForm) {
  // The entry is empty and a fresh form shows no message, so it is Connect that brings up the
  // short-key one, without a request.
  Tap(form()->ConnectButton());
  EXPECT_EQ(form()->Message(), kShortKey);
  EXPECT_EQ(service.RequestCount(service::Route::Export), 0);

  service.SetMode(service::Mode::FixedStatus);
  entry()->setText(QString::fromLatin1(kKey));
  Tap(form()->ConnectButton());
  ASSERT_TRUE(downloadEnds());
  EXPECT_EQ(form()->Message(), QStringLiteral("The service failed (HTTP 500)."));
  // The entry is not touched between the two attempts: the same key must still be there to retry.
  // One failed and one served request make the count of 2.
  service.SetMode(service::Mode::Serve);
  Tap(form()->ConnectButton());
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return world.domain->GetCollectionState() == collection::CollectionStateLoaded; }, 10000));
  EXPECT_EQ(service.RequestCount(service::Route::Export), 2);

  // With no answer coming, the download is sure to be running when Back is tapped, and the notice
  // can return to idle only because it was given up.
  service.SetMode(service::Mode::NeverAnswer);
  world.domain->SetCollectionState(collection::CollectionStateEnterKey);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return form() != nullptr; }, 10000));
  entry()->setText(QString::fromLatin1(kKey));
  Tap(form()->ConnectButton());
  ASSERT_TRUE(form()->ShowsDownload());
  Tap(form()->BackButton());
  EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateUnloaded);
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return world.domain->GetRefreshNotice().phase == collection::RefreshNotice::Phase::Idle; }, 10000));
  // Checked again once the download has wound down, since its late end must not bring the form or
  // a collection back.
  EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateUnloaded);
}

// Besides the groups, the text must match from end to end. A trailing line break makes 37
// characters, which a pattern closed with a plain $ would let through. The braces replace the
// first and last digit, so the length stays 36 and only the check of each character refuses them.
TEST(CollectionKey, AcceptsUuidTextOnly) {
  EXPECT_TRUE(IsCollectionKey(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")));
  EXPECT_TRUE(IsCollectionKey(QStringLiteral("0F8FAD5B-D9CB-F69F-A165-70867728950E")));  // any version
  EXPECT_FALSE(IsCollectionKey(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e\n")));
  EXPECT_FALSE(IsCollectionKey(QStringLiteral("{f8fad5b-d9cb-469f-a165-70867728950}")));
  EXPECT_FALSE(IsCollectionKey(QStringLiteral("0f8fad5b d9cb 469f a165 70867728950e")));
}

}  // namespace
}  // namespace mirolt::views
