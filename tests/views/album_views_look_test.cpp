#include "ui/views/albums_by_artist_view.h"

#include "core/dispatch.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/views/album_row.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/views/single_album_view.h"
#include "views/album_view_fixtures.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

// Pictures of both pages over the "art" photograph, in both variants. They go to the folder
// named by MIROLT_VIEW_SHOTS when it is set, for a look by eye.
void save(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("MIROLT_VIEW_SHOTS");
  if (!dir.isEmpty()) image.save(dir + "/" + name + ".png");
}

class AlbumViewsLook : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    theme::SetCurrentTheme(theme::ThemeForVariantSetting(QString::fromLatin1(GetParam())));
  }
  void TearDown() override { theme::SetCurrentTheme(theme::ThemeForVariantSetting("dark")); }
};

TEST_P(AlbumViewsLook, BothPagesOverTheBackgroundAndTheGlassFollowsTheScroll) {
  const api::AlbumList list = tools::MakeSampleCollection({.artists = 3, .albums = 24, .seed = 7, .coverSize = 300});
  auto domain = albumtest::LoadedDomain(list);
  albumtest::GlassWindow glass;
  auto* page = AlbumsByArtistView(glass.gpc, domain, [] {});
  glass.Place(page);

  std::string artist;
  for (const auto& name : domain->Artists().Get())
    if (!artist.size() || domain->Collection()->GetValue(name).value()->Size() >
                              domain->Collection()->GetValue(artist).value()->Size())
      artist = name;
  domain->SetSelectedArtist(artist);
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  save(glass.window->grab().toImage(), QStringLiteral("artist-%1").arg(GetParam()));

  const auto albums = domain->Collection()->GetValue(artist).value()->Get();
  auto* row = static_cast<AlbumRow*>(page->AlbumList()->RowWidgetFor(0));
  albumtest::Tap(albumtest::FindDescendant<components::ClickableLabel>(row->Content()));
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return domain->Art()->Contains(albums.front()->ID); }));
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  SingleAlbumPage* album = page->SingleAlbum();
  ASSERT_TRUE(album->isVisible());
  const QImage before = glass.window->grab().toImage();
  save(before, QStringLiteral("album-%1").arg(GetParam()));

  // A point on the album card's glass just inside its right edge, below the header: with the
  // glass tied to the background it shows the same pixels after a small scroll.
  components::Card* card = album->AlbumCard();
  const QPoint probe = card->mapTo(glass.window, QPoint(card->width() - 3, card->height() - 60));
  album->Scroll()->verticalScrollBar()->setValue(30);
  albumtest::Settle(100);
  const QImage after = glass.window->grab().toImage();
  save(after, QStringLiteral("album-scrolled-%1").arg(GetParam()));
  ASSERT_GT(album->Scroll()->verticalScrollBar()->maximum(), 30);
  const QColor a = before.pixelColor(probe), b = after.pixelColor(probe);
  EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 6)
      << "glass moved with the card at " << probe.x() << "," << probe.y();
}

INSTANTIATE_TEST_SUITE_P(Variants, AlbumViewsLook, ::testing::Values("dark", "light"));

}  // namespace
}  // namespace mirolt::views
