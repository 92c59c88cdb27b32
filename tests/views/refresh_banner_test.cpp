#include "ui/views/refresh_banner.h"

#include "ui/components/aero_button.h"
#include "ui/components/notice_banner.h"
#include "ui/views/update_notice.h"
#include "views/all_artists_fixtures.h"

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using namespace artiststest;
using collection::RefreshNotice;
using Tone = components::NoticeBanner::Tone;

// The banner over the window content, following the domain's refresh notice; Retry is counted.
class RefreshBannerTest : public ::testing::Test {
 protected:
  RefreshBannerTest() : world(collection::CollectionStateLoaded) {
    banner = NewRefreshBanner(world.signature, world.glass.window, [this] { ++retries; });
    world.glass.window->show();
  }

  PageWorld world;
  components::NoticeBanner* banner = nullptr;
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
      {"idle again", {}, QString(), false, Tone::Problem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.domain->SetRefreshNotice(c.notice);
    EXPECT_EQ(banner->isVisible(), !c.text.isEmpty());
    if (c.text.isEmpty()) continue;
    EXPECT_EQ(banner->Text(), c.text);
    EXPECT_EQ(banner->RetryButton()->isVisible(), c.retry);
    EXPECT_EQ(banner->CurrentTone(), c.tone);
    // Floating at the top, inside the window, over the pages.
    EXPECT_TRUE(world.glass.window->rect().contains(banner->geometry()));
    EXPECT_GT(banner->height(), 0);
  }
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

TEST_F(RefreshBannerTest, ANarrowWindowWrapsTheMessageInsideIt) {
  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service refused the collection key (HTTP 401)", "2026-12-01 09:30"));
  const int wideHeight = banner->height();
  world.glass.window->resize(420, 500);
  Settle(50);
  EXPECT_TRUE(world.glass.window->rect().contains(banner->geometry()));
  EXPECT_GT(banner->height(), wideHeight);
}

// A newer version shows in a banner of its own at the bottom of the window, which stays until it
// is dismissed and never covers the refresh notice at the top.
TEST_F(RefreshBannerTest, ANewerVersionStaysAtTheBottomUntilDismissed) {
  AvailableUpdate update;
  components::NoticeBanner* notice = NewUpdateBanner(world.signature.GlasPaneConfig, world.glass.window, &update);
  EXPECT_FALSE(notice->isVisible());

  world.domain->SetRefreshNotice(RefreshNotice::Failed("the service did not answer in time"));
  update.Announce("0.9.0\n");
  Settle(50);
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->Text(), "Version 0.9.0 is available!");
  EXPECT_EQ(notice->CurrentTone(), Tone::Note);
  EXPECT_TRUE(notice->RetryButton()->isVisible());
  EXPECT_EQ(notice->RetryButton()->Text(), "Download");
  const QRect window = world.glass.window->rect();
  EXPECT_TRUE(window.contains(notice->geometry()));
  EXPECT_EQ(notice->geometry().bottom(), window.bottom() - components::kNoticeBannerMargin);
  EXPECT_FALSE(notice->geometry().intersects(banner->geometry()));

  // It follows the window's size.
  world.glass.window->resize(600, 500);
  Settle(50);
  EXPECT_EQ(notice->geometry().bottom(), world.glass.window->rect().bottom() - components::kNoticeBannerMargin);

  notice->DismissButton()->Tapped();
  EXPECT_FALSE(notice->isVisible());
  EXPECT_TRUE(banner->isVisible());
}

}  // namespace
}  // namespace mirolt::views
