#include "ui/views/albums_by_artist_view.h"

#include "core/dispatch.h"
#include "support/log_capture.h"
#include "support/hand_over_probe.h"
#include "ui/canvas/image_object.h"
#include "ui/canvas/text_object.h"
#include "ui/canvas/text_selection.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/squircle.h"
#include "ui/components/virtual_list.h"
#include "ui/views/album_row.h"
#include "ui/views/single_album_view.h"
#include "views/album_view_fixtures.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace mirolt::views {
namespace {

using albumtest::MakeAlbum;

api::AlbumList sampleList() {
  api::AlbumList list;
  list.Albums = {MakeAlbum("a1", "Åsa", "Middle", 2001, 1), MakeAlbum("a2", "Åsa", "Oldest", 1999, 2),
                 MakeAlbum("a3", "Åsa", "Newest", 2010, 3), MakeAlbum("b1", "Bo", "Alone", 1985)};
  return list;
}

AlbumRow* rowFor(AlbumsByArtistPage& page, int index) {
  return static_cast<AlbumRow*>(page.AlbumList()->RowWidgetFor(index));
}

// Lays out what is pending without running queued hand-overs.
void layoutNow() {
  for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The cover a row shows, or a null image while it shows the placeholder.
QImage rowCover(AlbumRow* row) {
  if (!row) return QImage();
  const canvas::ImageObject* cover = row->Content()->Cover()->Picture();
  return cover ? cover->Image() : QImage();
}

struct ArtistPageFixture {
  albumtest::GlassWindow glass;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  int backs = 0;
  AlbumsByArtistPage* page;

  explicit ArtistPageFixture(const api::AlbumList& list = sampleList())
      : domain(albumtest::LoadedDomain(list)),
        page(AlbumsByArtistView(glass.gpc, domain, [this] { ++backs; })) {
    glass.Place(page);
  }

  components::ClickableLabel* titleOf(int index) {
    return albumtest::FindDescendant<components::ClickableLabel>(rowFor(*page, index)->Content());
  }
};

TEST(AlbumsByArtistView, ListsTheArtistsAlbumsNewestFirstWithTheirCount) {
  ArtistPageFixture f;
  EXPECT_EQ(f.page->ArtistCard(), nullptr);

  f.domain->SetSelectedArtist("Åsa");
  ASSERT_NE(f.page->ArtistCard(), nullptr);
  EXPECT_EQ(f.page->ArtistCard()->Title(), QStringLiteral("Åsa"));
  EXPECT_EQ(f.page->ArtistCard()->Subtitle(), QStringLiteral("Viewing all 3 albums by this artist"));
  albumtest::Settle(20);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(rowFor(*f.page, i)->Album()->Album);
  EXPECT_EQ(shown, (std::vector<std::string>{"Newest", "Middle", "Oldest"}));
  EXPECT_EQ(f.titleOf(0)->Text(), QStringLiteral("Newest [2010]"));
  // The domain's own list is the one reordered.
  auto albums = f.domain->Collection()->GetValue("Åsa").value()->Get();
  EXPECT_EQ(albums.front()->ID, "a3");
  EXPECT_EQ(albums.back()->ID, "a2");

  // A single album is not counted as "all 1 albums".
  f.domain->SetSelectedArtist("Bo");
  EXPECT_EQ(f.page->ArtistCard()->Subtitle(), QStringLiteral("Viewing the only album by this artist"));
}

// The page is made once: another artist fills the same card and list, from the top, and the
// page then paints exactly what a page made for that artist paints.
TEST(AlbumsByArtistView, ARefilledPagePaintsAsAFreshOne) {
  api::AlbumList list = sampleList();
  for (int i = 0; i < 6; ++i) {
    list.Albums.push_back(MakeAlbum("c" + std::to_string(i), "Cecilia", "Record " + std::to_string(i), 1990 + i, i + 4));
  }
  ArtistPageFixture refilled(list);
  refilled.domain->SetSelectedArtist("Cecilia");
  albumtest::Settle(20);
  refilled.page->AlbumList()->SetScrollOffset(2 * kAlbumRowHeight);
  components::Card* card = refilled.page->ArtistCard();
  components::VirtualList* rows = refilled.page->AlbumList();
  refilled.domain->SetSelectedArtist("Åsa");
  EXPECT_EQ(refilled.page->ArtistCard(), card);
  EXPECT_EQ(refilled.page->AlbumList(), rows);
  EXPECT_EQ(rows->ScrollOffset(), 0);
  EXPECT_EQ(card->Title(), QStringLiteral("Åsa"));

  ArtistPageFixture fresh(list);
  fresh.domain->SetSelectedArtist("Åsa");
  auto painted = [](ArtistPageFixture& f) {
    EXPECT_TRUE(albumtest::FinishBackgroundWork());
    albumtest::Settle(50);
    return f.glass.window->grab().toImage();
  };
  EXPECT_EQ(painted(refilled), painted(fresh));
}

// A row says only what the album has: no "[0]" for an unknown year, "Untitled" for an empty
// title (its band still opens the album), no blank or padded fact lines; a coverless album shows
// its monogram.
TEST(AlbumsByArtistView, ARowSaysOnlyWhatTheAlbumHas) {
  auto album = MakeAlbum("u", "Bo", "", 0);
  album->Label = "   ";
  album->CatalogNumber.clear();
  album->Country = "  SE   ";
  AlbumRowContent row;
  int taps = 0;
  row.Fill(*album, std::nullopt, [&] { ++taps; });
  EXPECT_EQ(row.Title()->Text(), QStringLiteral("Untitled"));
  row.Title()->Tapped();
  EXPECT_EQ(taps, 1);
  QStringList lines;
  for (auto* child : row.findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const canvas::TextObject*>(child);
    const bool badge = dynamic_cast<const components::Squircle*>(child->parentWidget()) != nullptr;
    if (text && !badge && !(text->testAttribute(Qt::WA_WState_ExplicitShowHide) && text->isHidden())) lines << text->Text();
  }
  EXPECT_EQ(lines, (QStringList{"Average / Maximum / Minimum DR:", "Source:\t\tCD", "Barcode:\t\t7350001234567",
                                "Country:\t\tSE"}));

  api::AlbumList list;
  list.Albums = {album};
  ArtistPageFixture f(list);
  f.domain->SetSelectedArtist("Bo");
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return rowFor(*f.page, 0) && rowFor(*f.page, 0)->Content()->Cover()->ShowsMonogram(); }));
  EXPECT_EQ(rowFor(*f.page, 0)->Content()->Cover()->Picture(), nullptr);
}

TEST(AlbumsByArtistView, UnknownArtistKeepsThePage) {
  ArtistPageFixture f;
  f.domain->SetSelectedArtist("Bo");
  components::Card* card = f.page->ArtistCard();
  mirolt::test::LogCapture log;
  f.domain->SetSelectedArtist("Nobody");
  EXPECT_EQ(f.page->ArtistCard(), card);
  EXPECT_TRUE(log.Contains("Updating AlbumsByArtistView, selectedArtist:  Nobody"));
}

// The album's title and its cover both open the album.
TEST(AlbumsByArtistView, AlbumTapOpensItsPageAndBackReturnsToTheSameScrollPosition) {
  struct Case {
    const char* tapped;
    std::function<QWidget*(AlbumRow*)> part;
  } const cases[] = {
      {"title", [](AlbumRow* row) -> QWidget* { return row->Content()->Title(); }},
      {"cover", [](AlbumRow* row) -> QWidget* { return row->Content()->Cover(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    api::AlbumList list;
    for (int i = 0; i < 12; ++i) list.Albums.push_back(MakeAlbum("id" + std::to_string(i), "Åsa", "T" + std::to_string(i), 1990 + i));
    ArtistPageFixture f(list);
    f.domain->SetSelectedArtist("Åsa");
    albumtest::Settle(20);
    f.page->AlbumList()->SetScrollOffset(3 * kAlbumRowHeight);
    albumtest::Settle(20);

    albumtest::Tap(c.part(rowFor(*f.page, 4)));
    EXPECT_EQ(f.domain->GetSelectedAlbumID(), "id7");  // 2001, the fifth newest
    EXPECT_FALSE(f.page->ShowsAlbumList());
    ASSERT_NE(f.page->SingleAlbum()->AlbumCard(), nullptr);
    EXPECT_EQ(f.page->SingleAlbum()->AlbumCard()->Title(), QStringLiteral("T7"));
    EXPECT_TRUE(f.page->SingleAlbum()->isVisible());

    mirolt::test::LogCapture log;
    albumtest::Tap(f.page->SingleAlbum()->AlbumCard()->BackButton());
    EXPECT_TRUE(log.Contains("SingleAlbumView: navigating back"));
    EXPECT_TRUE(f.page->ShowsAlbumList());
    EXPECT_TRUE(f.page->AlbumList()->isVisible());
    EXPECT_EQ(f.page->AlbumList()->ScrollOffset(), 3 * kAlbumRowHeight);
    EXPECT_EQ(f.backs, 0);
  }
}

// The artist's name selects with the pointer; a tap on an album still opens it, and clears the
// selection as a click elsewhere does.
TEST(AlbumsByArtistView, TheHeadingSelectsAndATapStillOpensTheAlbum) {
  ArtistPageFixture f;
  f.domain->SetSelectedArtist("Åsa");
  albumtest::Settle(20);
  QWidget* heading = albumtest::FindDescendant<canvas::TextObject>(f.page->ArtistCard()->TitleHeader());
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(albumtest::DragAcross(f.glass.window, heading), heading);
  EXPECT_EQ(canvas::TextSelection::SelectedTextWithin(f.page->ArtistCard()), QStringLiteral("Åsa"));

  albumtest::Tap(f.titleOf(0));
  EXPECT_EQ(f.domain->GetSelectedAlbumID(), "a3");
  EXPECT_FALSE(f.page->ShowsAlbumList());
  EXPECT_EQ(canvas::TextSelection::SelectedTextWithin(f.page->ArtistCard()), QString());
}

TEST(AlbumsByArtistView, AnotherArtistWhileAnAlbumIsOpenShowsTheNewList) {
  ArtistPageFixture f;
  f.domain->SetSelectedArtist("Åsa");
  albumtest::Settle(20);
  albumtest::Tap(f.titleOf(0));
  ASSERT_FALSE(f.page->ShowsAlbumList());

  f.domain->SetSelectedArtist("Bo");
  EXPECT_TRUE(f.page->ShowsAlbumList());
  EXPECT_EQ(f.page->ArtistCard()->Title(), QStringLiteral("Bo"));
  albumtest::Settle(20);
  EXPECT_TRUE(f.page->ArtistCard()->isVisible());
}

TEST(AlbumsByArtistView, ArtistBackButtonLogsThenRunsTheCallback) {
  mirolt::test::LogCapture log;
  bool loggedFirst = false;
  auto domain = albumtest::LoadedDomain(sampleList());
  albumtest::GlassWindow glass;
  auto* page = AlbumsByArtistView(glass.gpc, domain, [&] {
    loggedFirst = log.Contains("AlbumsByArtistView: navigating back");
  });
  glass.Place(page);
  domain->SetSelectedArtist("Bo");
  albumtest::Tap(page->ArtistCard()->BackButton());
  EXPECT_TRUE(loggedFirst);
}

TEST(AlbumsByArtistView, CoversArriveOffTheUiThreadAndMissingOnesStayGrey) {
  ArtistPageFixture f;
  f.domain->SetSelectedArtist("Åsa");
  // The first fill shows placeholders: nothing is decoded yet. Only layout runs here, so no
  // finished cover can be handed over in between.
  layoutNow();
  ASSERT_NE(rowFor(*f.page, 0), nullptr);
  EXPECT_TRUE(rowCover(rowFor(*f.page, 0)).isNull());
  ASSERT_TRUE(core::WaitOnUiUntil([&] {
    for (int i = 0; i < 3; ++i)
      if (rowCover(rowFor(*f.page, i)).isNull()) return false;
    return true;
  }));
  for (int i = 0; i < 3; ++i) {
    AlbumRow* row = rowFor(*f.page, i);
    EXPECT_EQ(rowCover(row).cacheKey(), f.domain->Art()->Get(row->Album()->ID)->cacheKey());
  }

  // Bo's album has no art: the grey square stays.
  f.domain->SetSelectedArtist("Bo");
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  EXPECT_TRUE(rowCover(rowFor(*f.page, 0)).isNull());

  // Back to Åsa: the covers now come from the cache, with the first fill.
  f.domain->SetSelectedArtist("Åsa");
  layoutNow();
  EXPECT_FALSE(rowCover(rowFor(*f.page, 0)).isNull());
}

// Rows are reused while covers are decoded: a cover that arrives for a row that moved on must
// not land on another album.
TEST(AlbumsByArtistView, FastScrollingNeverMixesUpRows) {
  api::AlbumList list;
  for (int i = 0; i < 60; ++i)
    list.Albums.push_back(MakeAlbum("id" + std::to_string(i), "Åsa", "T" + std::to_string(i), 1950 + i, i + 1));
  ArtistPageFixture f(list);
  f.domain->SetSelectedArtist("Åsa");
  components::VirtualList* view = f.page->AlbumList();
  for (int offset = 0; offset < 60 * kAlbumRowHeight; offset += kAlbumRowHeight / 2 + 7) {
    view->SetScrollOffset(offset);
    QApplication::processEvents();
  }
  view->SetScrollOffset(20 * kAlbumRowHeight);
  const auto sorted = f.domain->Collection()->GetValue("Åsa").value()->Get();
  auto consistent = [&] {
    for (int i = 20; i < 23; ++i) {
      AlbumRow* row = rowFor(*f.page, i);
      if (!row || row->Album() != sorted[static_cast<size_t>(i)]) return false;
      auto cached = f.domain->Art()->Get(row->Album()->ID);
      if (!cached || rowCover(row).cacheKey() != cached->cacheKey()) return false;
      auto* title = albumtest::FindDescendant<components::ClickableLabel>(row->Content());
      if (title->Text() != QString::fromStdString(row->Album()->Album + " [" +
                                                  std::to_string(row->Album()->ReleaseYear) + "]"))
        return false;
    }
    return true;
  };
  EXPECT_TRUE(core::WaitOnUiUntil(consistent, 60000));
  // Late covers of rows scrolled past keep arriving for a while; none may disturb the view.
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  EXPECT_TRUE(consistent());
}

// Scrolling an artist with 400 albums through the list, a row per wheel step, while covers are
// decoded: the rows are reused, so the page never holds more widgets than its first screen did,
// and no step or cover hand-over builds more than a couple of rows' worth. How long the window
// stands still is a figure of the stall benchmark.
TEST(AlbumsByArtistView, ScrollingManyAlbumsReusesRowsAndBuildsLittlePerStep) {
  constexpr int kAlbums = 400;
  api::AlbumList list;
  for (int i = 0; i < kAlbums; ++i)
    list.Albums.push_back(MakeAlbum("id" + std::to_string(i), "Åsa", "Title " + std::to_string(i), 1900 + i % 120, i % 40 + 1));
  ArtistPageFixture f(list);
  f.domain->SetSelectedArtist("Åsa");
  components::VirtualList* view = f.page->AlbumList();
  // Contents a row has swapped out are hidden at once and deleted later; they are not counted.
  auto widgetsOnPage = [&] {
    const QList<QWidget*> all = f.page->findChildren<QWidget*>();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](QWidget* w) { return w->isVisibleTo(f.page); }));
  };
  // The first screen with its covers.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return !rowCover(rowFor(*f.page, 0)).isNull(); }, 60000));
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  const int firstScreen = widgetsOnPage();
  const int rowWidgets = view->RowWidgetCount();

  int mostOnPage = firstScreen;
  int mostRowWidgets = rowWidgets;
  const int end = kAlbums * kAlbumRowHeight - view->viewport()->height();
  test::HandOverProbe probe;
  // One wheel step per hand-over, as a timer would give them. The steps are queued to `stepper`,
  // which goes first when the test ends, so a step still queued then is dropped.
  std::function<void()> step;
  QObject stepper;
  step = [&] {
    view->SetScrollOffset(view->ScrollOffset() + kAlbumRowHeight);
    view->viewport()->repaint();
    mostOnPage = std::max(mostOnPage, widgetsOnPage());
    mostRowWidgets = std::max(mostRowWidgets, view->RowWidgetCount());
    if (view->ScrollOffset() < end) QMetaObject::invokeMethod(&stepper, step, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(&stepper, step, Qt::QueuedConnection);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return view->ScrollOffset() >= end; }, 300000));
  ASSERT_TRUE(albumtest::FinishBackgroundWork());
  probe.Finish();

  // A row with its cover is some thirty widgets; the first screen's share gives the figure here.
  const int widgetsPerRow = firstScreen / rowWidgets;
  const int rowsInView = view->viewport()->height() / kAlbumRowHeight + 2;
  EXPECT_LE(mostRowWidgets, rowsInView + 2 * components::VirtualList::kOverscanRows);
  // Reused rows: nowhere near the 400 albums' worth.
  EXPECT_LE(mostOnPage, 2 * firstScreen);
  EXPECT_LE(probe.MostWidgetsInOneHandOver(), 2 * widgetsPerRow);
  EXPECT_GT(probe.HandOvers(), kAlbums);
}

}  // namespace
}  // namespace mirolt::views
