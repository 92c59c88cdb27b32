/*
 * Tests the page that shows one album by setting an id on the domain, which fills the page's cards
 * and brings the art later. The fixture loads three albums, makes the page on that domain and
 * places it in a window. What the selection fills is checked straight away, while the cover, the
 * monogram and painted pictures are reached by turning the event loop until a condition holds. Log
 * capture starts after the fixture is built, so lines from building it stay out of the comparison.
 */
#include "ui/views/single_album_view.h"

#include "ui/views/album_information.h"

#include "core/dispatch.h"
#include "support/log_capture.h"
#include "ui/canvas/image_object.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/canvas/text_selection.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/copy_menu.h"
#include "ui/components/double_column_table.h"
#include "ui/components/text_label.h"
#include "ui/components/track_table.h"
#include "views/album_view_fixtures.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace mirolt::views {
namespace {

using albumtest::MakeAlbum;

// Builds a new album at each call, so a test can also call it for expected values. Track i has
// range 6 + i, peak -0.1 × i and average -10.5 - i, so a swapped row or column shows up.
api::AlbumPtr albumWithTracks() {
  auto album = MakeAlbum("with-tracks", "Åsa", "Tracks", 1999, 5);
  for (int8_t i = 1; i <= 3; ++i) {
    auto track = std::make_shared<api::Track>();
    track->Position = i;
    track->Name = "Song " + std::to_string(i);
    track->DynamicRange = static_cast<int8_t>(6 + i);
    track->Peak = -0.1f * i;
    track->Average = -10.5f - i;
    album->Tracks.push_back(track);
  }
  return album;
}

// No title and enough tracks to make the page taller than the window.
api::AlbumPtr untitledLongAlbum() {
  auto album = MakeAlbum("untitled", "Åsa", "", 2001);
  for (int8_t i = 1; i <= 40; ++i) {
    auto track = std::make_shared<api::Track>();
    track->Position = i;
    track->Name = "Track " + std::to_string(i);
    album->Tracks.push_back(track);
  }
  return album;
}

// The callback captures this, so a fixture must stay where it was made: tests hold it as a local
// and pass it by reference. Members are destroyed in reverse order, so the domain pointer is
// released before the window.
struct AlbumPageFixture {
  albumtest::GlassWindow glass;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  int backs = 0;
  SingleAlbumPage* page;

  AlbumPageFixture() {
    api::AlbumList list;
    list.Albums = {albumWithTracks(), MakeAlbum("no-art", "Åsa", "Bare", 2004), untitledLongAlbum()};
    list.Albums.back()->Art = "data:image/jpeg;base64,bm90IGEgcGljdHVyZQ==";
    domain = albumtest::LoadedDomain(list);
    page = SingleAlbumView(glass.gpc, domain, [this] { ++backs; });
    glass.Place(page);
  }

  // False both before the page has an art container and while the container has no picture, so it
  // can be polled at any time after a selection.
  bool showsCover() const {
    return page->ArtContainer() && page->ArtContainer()->Picture() != nullptr;
  }
};

TEST(SingleAlbumView, ShowsTheSelectedAlbumThenItsCover) {
  AlbumPageFixture f;
  EXPECT_FALSE(f.page->Scroll()->isVisible());

  // The cards are read with no wait, so the selection has to fill them before it returns.
  f.domain->SetSelectedAlbumID("with-tracks");
  ASSERT_NE(f.page->AlbumCard(), nullptr);
  EXPECT_EQ(f.page->AlbumCard()->Title(), QStringLiteral("Tracks"));
  EXPECT_EQ(f.page->AlbumCard()->Subtitle(), QStringLiteral("Åsa - 1999"));
  EXPECT_EQ(f.page->InformationCard()->Title(), QStringLiteral("Album Information"));
  EXPECT_EQ(f.page->InformationCard()->BackButton(), nullptr);
  auto* info = dynamic_cast<components::DoubleColumnTable*>(f.page->InformationCard()->Content());
  ASSERT_NE(info, nullptr);
  const auto shownLines = std::count_if(info->Lines().begin(), info->Lines().end(), [](QWidget* line) { return line->isVisible(); });
  EXPECT_EQ(static_cast<size_t>(shownLines), AlbumInformationFields(*albumWithTracks()).size());
  EXPECT_EQ(albumtest::FindDescendant<components::TrackTable>(f.page->AlbumCard())->TrackRows().size(), 3u);

  // The placeholder first; the cover replaces it once decoded.
  auto* placeholder = albumtest::FindDescendant<canvas::RectangleObject>(f.page->ArtContainer());
  // These checks come before the first wait; turning the event loop above them could let the cover
  // arrive and the placeholder go.
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->FillColor(), QColor(60, 60, 60, 255));
  EXPECT_EQ(placeholder->minimumSizeHint(), QSize(bigAlbumArtSize, bigAlbumArtSize));
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return f.showsCover(); }));
  auto* cover = f.page->ArtContainer()->Picture();
  EXPECT_EQ(cover->Mode(), canvas::FillMode::Cover);
  // Equal cache keys mean that both images share the same data, which is stricter than equal
  // pixels: the page shows the picture held by the domain, not one decoded again.
  EXPECT_EQ(cover->Image().cacheKey(), f.domain->Art()->Get("with-tracks")->cacheKey());
}

TEST(SingleAlbumView, TrackListingMapsEveryTrackInOrder) {
  const auto rows = trackListing(*albumWithTracks());
  ASSERT_EQ(rows.size(), 3u);
  // Row 2 is track 3: 6 + 3 = 9, -0.1 × 3 = -0.3 and -10.5 - 3 = -13.5. The float compare allows
  // for the rounding of -0.1f.
  EXPECT_EQ(rows[2].Position, 3);
  EXPECT_EQ(rows[2].Name, QStringLiteral("Song 3"));
  EXPECT_EQ(rows[2].DR, 9);
  EXPECT_FLOAT_EQ(rows[2].PeakDB, -0.3f);
  EXPECT_FLOAT_EQ(rows[2].AvgDB, -13.5f);
}

TEST(SingleAlbumView, UndecodableArtShowsTheMonogramAndIsLogged) {
  AlbumPageFixture f;
  mirolt::test::LogCapture log;
  f.domain->SetSelectedAlbumID("no-art");
  ASSERT_TRUE(core::WaitOnUiUntil(
      [&] { return log.Contains("SingleAlbumView: could not decode art for albumID: no-art"); }));
  // The log line does not prove that the monogram is up, so it gets a wait of its own.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return f.page->ArtContainer()->ShowsMonogram(); }));
  EXPECT_FALSE(f.showsCover());
  // Without tracks the table still shows its header.
  auto* tracks = albumtest::FindDescendant<components::TrackTable>(f.page->AlbumCard());
  EXPECT_TRUE(tracks->TrackRows().empty());
  EXPECT_NE(tracks->HeaderRow(), nullptr);
}

TEST(SingleAlbumView, UnknownIdChangesNothingAndReselectionRefills) {
  AlbumPageFixture f;
  f.domain->SetSelectedAlbumID("with-tracks");
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return f.showsCover(); }));
  components::Card* first = f.page->AlbumCard();

  // Made after the first album has its cover, so that the exact list below holds just the line for
  // the unknown id.
  mirolt::test::LogCapture log;
  f.domain->SetSelectedAlbumID("missing");
  EXPECT_EQ(f.page->AlbumCard(), first);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Updating SingleAlbumView, selectedAlbumID:  missing\n"});

  f.page->Scroll()->verticalScrollBar()->setValue(40);
  // The page already holds this album, yet selecting it again still counts as a refill: same card,
  // view back at the top, cover present.
  f.domain->SetSelectedAlbumID("with-tracks");
  EXPECT_EQ(f.page->AlbumCard(), first);
  EXPECT_EQ(f.page->Scroll()->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(core::WaitOnUiUntil([&] { return f.showsCover(); }));
}

// The page is made once: another album fills the same cards, from the top, with fewer track
// lines shown, and the page then paints exactly what a page made for that album paints.
TEST(SingleAlbumView, ARefilledPagePaintsAsAFreshOne) {
  AlbumPageFixture refilled;
  refilled.domain->SetSelectedAlbumID("untitled");
  albumtest::Settle(20);
  refilled.page->Scroll()->verticalScrollBar()->setValue(200);
  components::Card* card = refilled.page->AlbumCard();
  refilled.domain->SetSelectedAlbumID("with-tracks");
  EXPECT_EQ(refilled.page->AlbumCard(), card);
  EXPECT_EQ(refilled.page->Scroll()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(albumtest::FindDescendant<components::TrackTable>(card)->TrackRows().size(), 3u);

  AlbumPageFixture fresh;
  fresh.domain->SetSelectedAlbumID("with-tracks");
  // Waits for the cover, the background work and a short settling, as a picture grabbed earlier
  // could differ by timing alone. ASSERT_ macros need a function returning void, so a lambda that
  // returns an image has to use EXPECT_.
  auto painted = [](AlbumPageFixture& f) {
    EXPECT_TRUE(core::WaitOnUiUntil([&] { return f.showsCover(); }));
    EXPECT_TRUE(albumtest::FinishBackgroundWork());
    albumtest::Settle(50);
    return f.glass.window->grab().toImage();
  };
  // QImage compares by content, so one differing pixel fails. The two calls may run in either
  // order, as each works on its own window.
  EXPECT_EQ(painted(refilled), painted(fresh));
}

TEST(SingleAlbumView, BackButtonLogsThenRunsTheCallback) {
  AlbumPageFixture f;
  f.domain->SetSelectedAlbumID("with-tracks");
  mirolt::test::LogCapture log;
  albumtest::Tap(f.page->AlbumCard()->BackButton());
  EXPECT_TRUE(log.Contains("SingleAlbumView: navigating back"));
  EXPECT_EQ(f.backs, 1);
}

// The way back never depends on the album's title nor on how far the page has scrolled.
TEST(SingleAlbumView, TheBackButtonStaysWithAnEmptyTitleAndWhenScrolled) {
  AlbumPageFixture f;
  f.domain->SetSelectedAlbumID("untitled");
  ASSERT_NE(f.page->AlbumCard(), nullptr);
  components::AeroButton* back = f.page->AlbumCard()->BackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisible());
  EXPECT_EQ(back->size(), back->minimumSizeHint());
  EXPECT_FALSE(f.page->StickyBackButton()->isVisible());

  QScrollBar* bar = f.page->Scroll()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), back->geometry().bottom()) << "the page must be taller than the window";
  const int scrolledTo = bar->maximum() / 2;
  const QPoint cardAtTop = f.page->AlbumCard()->mapTo(f.page, QPoint(0, 0));
  bar->setValue(scrolledTo);
  components::AeroButton* sticky = f.page->StickyBackButton();
  ASSERT_TRUE(sticky->isVisible());
  // The bar takes its own room above the cards, which stay where they were on screen.
  const QRect barRect(f.page->StickyBar()->mapTo(f.page, QPoint(0, 0)), f.page->StickyBar()->size());
  // Both rectangles are mapped to the page's coordinates, as widgets with different parents cannot
  // be compared through their own geometry.
  const QRect viewRect(f.page->Scroll()->mapTo(f.page, QPoint(0, 0)), f.page->Scroll()->size());
  EXPECT_TRUE(f.page->rect().contains(barRect));
  EXPECT_FALSE(barRect.intersects(viewRect));
  // A card at y 20 scrolled by 300 must now be at -280; had the bar pushed the content down, the
  // result would be off by that distance.
  EXPECT_EQ(f.page->AlbumCard()->mapTo(f.page, QPoint(0, 0)), cardAtTop - QPoint(0, scrolledTo));
  mirolt::test::LogCapture log;
  albumtest::Tap(sticky);
  EXPECT_TRUE(log.Contains("SingleAlbumView: navigating back"));
  EXPECT_EQ(f.backs, 1);

  bar->setValue(0);
  EXPECT_FALSE(sticky->isVisible());
}

// The title, the artist line, a track's name and an information value take the pointer and
// select their text; the album card's copy menu then offers the selection first.
TEST(SingleAlbumView, TheAlbumsTextsCanBeSelectedWithThePointer) {
  AlbumPageFixture f;
  f.domain->SetSelectedAlbumID("with-tracks");
  albumtest::Settle(20);
  components::Card* card = f.page->AlbumCard();
  auto* tracks = albumtest::FindDescendant<components::TrackTable>(card);
  auto* info = dynamic_cast<components::DoubleColumnTable*>(f.page->InformationCard()->Content());
  ASSERT_NE(info, nullptr);
  // TrackRows()[1] is the second track, and item 1 of a row's layout is its second column, which
  // holds the name or the value. A null part stops the test before the drag.
  struct Case {
    const char* name;
    QWidget* part;
    QString text;
  } const cases[] = {
      {"title", albumtest::FindDescendant<canvas::TextObject>(card->TitleHeader()), "Tracks"},
      {"artist and year", albumtest::FindDescendant<canvas::TextObject>(card->SubtitleHeader()), "Åsa - 1999"},
      {"track name", tracks->TrackRows()[1]->layout()->itemAt(1)->widget(), "Song 2"},
      {"information value", info->Lines()[0]->layout()->itemAt(1)->widget(), "Åsa"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.part, nullptr) << c.name;
    // The drag goes through the window, so a part further down the page has to be scrolled into
    // view first.
    f.page->Scroll()->ensureWidgetVisible(c.part);
    albumtest::Settle(20);
    // The returned widget must be the part itself, which shows that nothing lying over it took the
    // pointer.
    EXPECT_EQ(albumtest::DragAcross(f.glass.window, c.part), c.part) << c.name;
    EXPECT_EQ(canvas::TextSelection::SelectedTextWithin(c.part), c.text) << c.name;
  }
  // The last case selected text in the information card, and a new selection replaces the old one,
  // so the album card has none left.
  EXPECT_EQ(canvas::TextSelection::SelectedTextWithin(card), QString());

  albumtest::DragAcross(f.glass.window, cases[0].part);
  const auto offered = components::WithSelectedText(card, {{"Copy", "Åsa - Tracks (1999)"}});
  // The single entry stays single, with the selected title in place of the whole album line.
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].Text, "Tracks");
}

}  // namespace
}  // namespace mirolt::views
