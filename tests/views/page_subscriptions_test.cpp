#include "ui/views/albums_by_artist_view.h"
#include "ui/views/all_artist_view.h"
#include "ui/views/refresh_banner.h"

#include "ui/components/notice_banner.h"
#include "views/all_artists_fixtures.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::views {
namespace {

using namespace artiststest;

api::AlbumList twoArtists() {
  api::AlbumList list;
  list.Albums = {MakeAlbum("a1", "Alpha", "First", 2001, 1), MakeAlbum("a2", "Alpha", "Second", 2003, 2),
                 MakeAlbum("b1", "Beta", "Only", 1999, 3)};
  return list;
}

// Every page the sidebar shows for a collection, built together and destroyed together.
struct CollectionPages {
  explicit CollectionPages(const WindowSignature& s)
      : allArtists(AllArtistsView(s)),
        artist(AlbumsByArtistView(s.GlasPaneConfig, s.Domain, [] {})),
        banner(NewRefreshBanner(s, [] {})) {}
  std::unique_ptr<QWidget> allArtists;
  std::unique_ptr<QWidget> artist;
  std::unique_ptr<QWidget> banner;
};

TEST(PageSubscriptions, PagesBuiltAndDestroyedAHundredTimesLeaveNoListenerBehind) {
  PageWorld world(collection::CollectionStateLoaded);
  const api::AlbumList list = twoArtists();
  world.domain->UpdateCollection(&list);
  const size_t before = world.domain->ListenerCount();

  for (int round = 0; round < 100; ++round) {
    CollectionPages pages(world.signature);
    // The pages hear announcements while they live...
    world.domain->SetSelectedArtist(round % 2 == 0 ? "Alpha" : "Beta");
    world.domain->SetSelectedAlbumID(round % 2 == 0 ? "a1" : "b1");
    QCoreApplication::processEvents();
    EXPECT_GT(world.domain->ListenerCount(), before);
  }
  FinishBackgroundWork();
  // ...and take their listeners with them.
  EXPECT_EQ(world.domain->ListenerCount(), before);

  // A domain that outlives its pages announces to nobody: nothing of a destroyed page is called.
  world.domain->SetSelectedArtist("Alpha");
  world.domain->SetRefreshNotice({});
  QCoreApplication::processEvents();
}

TEST(PageSubscriptions, ReloadingTheCollectionUnderLivePagesKeepsTheirListenerCount) {
  PageWorld world(collection::CollectionStateLoaded);
  const api::AlbumList list = twoArtists();
  world.domain->UpdateCollection(&list);
  CollectionPages pages(world.signature);
  world.glass.Place(pages.allArtists.get());
  FinishBackgroundWork();
  QCoreApplication::processEvents();
  const size_t settled = world.domain->ListenerCount();

  // Each reload rebuilds the grid, which subscribes for the new collection's thumbnails; the
  // replaced grid's subscription goes with it.
  for (int round = 0; round < 100; ++round) {
    world.domain->UpdateCollection(&list);
    QCoreApplication::processEvents();
  }
  FinishBackgroundWork();
  QCoreApplication::processEvents();
  EXPECT_EQ(world.domain->ListenerCount(), settled);
}

}  // namespace
}  // namespace mirolt::views
