#include "ui/views/refresh_banner.h"

#include "ui/components/aero_button.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/components/notice_banner.h"
#include "ui/layout/paddingless_border.h"
#include "ui/views/update_notice.h"
#include "views/all_artists_fixtures.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace mirolt::views {
namespace {

using namespace artiststest;
using collection::RefreshNotice;
using Tone = components::NoticeBanner::Tone;

// A page between the refresh banner above it and the update banner below, as the window places
// them; the refresh banner follows the domain's refresh notice and its Retry is counted.
class RefreshBannerTest : public ::testing::Test {
 protected:
  RefreshBannerTest() : world(collection::CollectionStateLoaded) {
    banner = NewRefreshBanner(world.signature, [this] { ++retries; });
    notice = NewUpdateBanner(world.signature.GlasPaneConfig, &update);
    world.glass.Place(layout::NewBorder(banner, notice, nullptr, nullptr, {page}));
  }

  PageWorld world;
  AvailableUpdate update;
  QWidget* page = new QWidget;
  components::NoticeBanner* banner = nullptr;
  components::NoticeBanner* notice = nullptr;
  int retries = 0;
};

TEST_F(RefreshBannerTest, SaysWhatTheNoticeSaysAndOffersRetryAfterAFailure) {
  struct Case {
    const char* name;
    RefreshNotice notice;
    QString text;  // empty: hidden
    bool retry;
    Tone tone;
  };
  const Case cases[] = {
      {"idle", {}, QString(), false, Tone::Note},
      {"running", RefreshNotice::Running(), QStringLiteral("Refreshing the collection\u00A0…"), false, Tone::Note},
      {"running over the saved copy", RefreshNotice::Running("2026-12-01 09:30"),
       QStringLiteral("Showing the saved copy from 2026-12-01 09:30. Refreshing the collection\u00A0…"), false, Tone::Note},
      {"failed", RefreshNotice::Failed("the service failed (HTTP 500)"),
       QStringLiteral("Couldn't refresh the collection: the service failed (HTTP 500)."), true, Tone::Problem},
      {"failed over the saved copy", RefreshNotice::Failed("no connection to the service", "2026-12-01 09:30"),
       QStringLiteral("Couldn't refresh the collection: no connection to the service. "
                      "Showing the saved copy from 2026-12-01 09:30."),
       true, Tone::Problem},
      {"first download running", RefreshNotice::FirstDownloadRunning(),
       QStringLiteral("Downloading the collection\u00A0…"), false, Tone::Note},
      {"first download failed", RefreshNotice::FirstDownloadFailed("no connection to the service"),
       QStringLiteral("Couldn't download the collection: no connection to the service."), true, Tone::Problem},
      {"idle again", {}, QString(), false, Tone::Problem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.domain->SetRefreshNotice(c.notice);
    Settle(20);
    EXPECT_EQ(banner->isVisible(), !c.text.isEmpty());
    // A shown banner takes a band at the top and the page starts beneath it.
    EXPECT_EQ(page->y(), c.text.isEmpty() ? 0 : banner->geometry().bottom() + 1);
    if (c.text.isEmpty()) continue;
    EXPECT_EQ(banner->Text(), c.text);
    EXPECT_EQ(banner->RetryButton()->isVisible(), c.retry);
    EXPECT_EQ(banner->CurrentTone(), c.tone);
    EXPECT_EQ(banner->y(), 0);
    EXPECT_GT(banner->StripRect().height(), banner->RetryButton()->height());
  }
}

// The collection-key form reports its own first download; the banner shows it only once the
// form is gone.
TEST_F(RefreshBannerTest, LeavesAFirstDownloadToTheKeyForm) {
  world.domain->SetCollectionState(collection::CollectionStateEnterKey);
  world.domain->SetRefreshNotice(RefreshNotice::FirstDownloadRunning());
  EXPECT_FALSE(banner->isVisible());
  world.domain->SetRefreshNotice(RefreshNotice::Running());
  EXPECT_EQ(banner->Text(), QStringLiteral("Refreshing the collection\u00A0…"));
  world.domain->SetRefreshNotice(RefreshNotice::FirstDownloadRunning());
  EXPECT_FALSE(banner->isVisible());
  world.domain->SetCollectionState(collection::CollectionStateUnloaded);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->Text(), QStringLiteral("Downloading the collection\u00A0…"));
}

TEST_F(RefreshBannerTest, RetryHidesTheBannerAndStartsAgain) {
  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service did not answer in time"));
  banner->RetryButton()->Tapped();
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(banner->isVisible());

  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service did not answer in time"));
  banner->DismissButton()->Tapped();
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(banner->isVisible());
}

TEST(RefreshProgress, FiguresAndFractionFollowWhatTheServiceSent) {
  using core::TransferProgress;
  constexpr double kUnknown = components::GlassProgressBar::kUnknown;
  struct Case {
    TransferProgress progress;
    QString figures;
    double fraction;
  };
  const Case cases[] = {
      {{0, 0, 0}, QStringLiteral("0 bytes"), kUnknown},
      {{0, 117'000'000, 0}, QStringLiteral("0 bytes of 117.0 MB"), 0},
      {{3'400'000, 117'000'000, 1'200'000}, QStringLiteral("3.4 MB of 117.0 MB, 1.2 MB/s"), 3.4 / 117},
      {{117'000'000, 117'000'000, 2'049'600.4}, QStringLiteral("117.0 MB of 117.0 MB, 2.0 MB/s"), 1},
      {{3'400'000, 0, 999.6}, QStringLiteral("3.4 MB, 1.0 kB/s"), kUnknown},
      {{512, 0, 12}, QStringLiteral("512 bytes, 12 bytes/s"), kUnknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefreshProgressText(c.progress), c.figures);
    EXPECT_DOUBLE_EQ(RefreshProgressFraction(c.progress), c.fraction) << c.figures.toStdString();
  }
}

// A running download shows a bar and Cancel; the bar fills when the length is known and sweeps
// when it is not; a failure or the end takes the row away.
TEST_F(RefreshBannerTest, ARunningDownloadShowsItsProgressAndCancel) {
  using core::TransferProgress;
  struct Case {
    const char* name;
    RefreshNotice notice;
    bool row;          // the progress row and Cancel are shown
    double fraction;   // the bar's, when shown
    QString figures;
  };
  constexpr double kUnknown = components::GlassProgressBar::kUnknown;
  const Case cases[] = {
      {"connecting", RefreshNotice::Running(), true, kUnknown, QString()},
      {"known length", RefreshNotice::Running({}, TransferProgress{250'000, 1'000'000, 50'000}), true, 0.25,
       QStringLiteral("250.0 kB of 1.0 MB, 50.0 kB/s")},
      {"unknown length", RefreshNotice::Running("2026-12-01 09:30", TransferProgress{250'000, 0, 50'000}), true,
       kUnknown, QStringLiteral("250.0 kB, 50.0 kB/s")},
      {"failed", RefreshNotice::Failed("the connection was lost"), false, 0, QString()},
      {"idle", {}, false, 0, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.domain->SetRefreshNotice(c.notice);
    Settle(20);
    EXPECT_EQ(banner->ShowsProgress(), c.row);
    EXPECT_EQ(banner->CancelButton()->isVisible(), c.row);
    if (!c.row) continue;
    EXPECT_EQ(banner->ProgressBar()->Fraction(), c.fraction);
    EXPECT_EQ(banner->ProgressBar()->Sweeping(), c.fraction == kUnknown);
    EXPECT_EQ(banner->Figures(), c.figures);
    // The row lies inside the banner, clear of the buttons.
    const QRect bar = banner->ProgressBar()->geometry();
    EXPECT_TRUE(banner->rect().contains(bar));
    EXPECT_LT(bar.right(), banner->CancelButton()->geometry().left());
  }
}

TEST_F(RefreshBannerTest, CancelStopsTheDownloadAndDismissStaysUntilItEnds) {
  std::stop_source stop;
  world.domain->SetDownloadStop(stop);
  world.domain->SetRefreshNotice(RefreshNotice::Running({}, core::TransferProgress{10, 100, 5}));
  banner->CancelButton()->Tapped();
  EXPECT_TRUE(stop.stop_requested());

  world.domain->SetDownloadStop(std::stop_source());
  world.domain->SetRefreshNotice(RefreshNotice::Running({}, core::TransferProgress{10, 100, 5}));
  banner->DismissButton()->Tapped();
  EXPECT_FALSE(banner->isVisible());
  // Further reports of the same download update the hidden row only.
  world.domain->SetRefreshNotice(RefreshNotice::Running({}, core::TransferProgress{60, 100, 5}));
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(banner->ProgressBar()->Fraction(), 0.6);
  // Its end is news again.
  world.domain->SetRefreshNotice(RefreshNotice::Failed("the connection was lost"));
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(banner->ShowsProgress());
}

TEST_F(RefreshBannerTest, ANarrowWindowWrapsTheMessageInsideIt) {
  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service refused the collection key (HTTP 401)", "2026-12-01 09:30"));
  Settle(20);
  const int wideHeight = banner->height();
  world.glass.window->resize(420, 500);
  Settle(50);
  EXPECT_TRUE(world.glass.window->rect().contains(banner->geometry()));
  EXPECT_GT(banner->height(), wideHeight);
  // The taller band still pushes the page down rather than covering its top.
  EXPECT_EQ(page->y(), banner->geometry().bottom() + 1);
}

// A newer version shows in a band of its own below the page, which stays until it is dismissed,
// while a refresh notice takes the band above.
TEST_F(RefreshBannerTest, ANewerVersionStaysBelowThePageUntilDismissed) {
  EXPECT_FALSE(notice->isVisible());

  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service did not answer in time"));
  update.Announce("0.9.0\n");
  Settle(50);
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->Text(), "Version 0.9.0 is available!");
  EXPECT_EQ(notice->CurrentTone(), Tone::Note);
  EXPECT_TRUE(notice->RetryButton()->isVisible());
  EXPECT_EQ(notice->RetryButton()->Text(), "Get version 0.9.0");
  const auto pageSpan = [&] { return std::pair(page->y(), page->geometry().bottom()); };
  EXPECT_EQ(pageSpan(), std::pair(banner->geometry().bottom() + 1, notice->y() - 1));
  EXPECT_EQ(notice->geometry().bottom(), world.glass.window->rect().bottom());

  // It follows the window's size.
  world.glass.window->resize(600, 500);
  Settle(50);
  EXPECT_EQ(notice->geometry().bottom(), world.glass.window->rect().bottom());
  EXPECT_EQ(pageSpan(), std::pair(banner->geometry().bottom() + 1, notice->y() - 1));

  notice->DismissButton()->Tapped();
  Settle(20);
  EXPECT_FALSE(notice->isVisible());
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(page->geometry().bottom(), world.glass.window->rect().bottom());
}

}  // namespace
}  // namespace mirolt::views
