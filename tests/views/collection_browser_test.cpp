#include "ui/views/collection_browser.h"

#include "ui/components/aero_button.h"
#include "ui/components/filter_chip.h"
#include "ui/views/all_artist_view.h"
#include "ui/canvas/image_object.h"
#include "ui/components/clickable_label.h"
#include "ui/views/artist_tile.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/canvas/text_object.h"
#include "ui/views/browse_bar.h"
#include "ui/views/search_field.h"
#include "ui/views/search_results.h"
#include "ui/views/sort_menu.h"
#include "views/all_artists_fixtures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

namespace mirolt::views {
namespace {

using namespace artiststest;
using Strings = std::vector<std::string>;

api::AlbumPtr albumWith(const std::string& id, const std::string& artist, const std::string& title, int8_t dr,
                        const std::string& source = "CDROM") {
  api::AlbumPtr album = MakeAlbum(id, artist, title, 2000);
  album->AverageDR = dr;
  album->Source = source;
  return album;
}

// The all-artists page with a loaded collection of four artists, shown in a window.
struct BrowserWorld {
  BrowserWorld() : world(collection::CollectionStateUnloaded) {
    list.Albums = {albumWith("1", "Queen", "A Night at the Opera", 11), albumWith("2", "Queen", "Innuendo", 6),
                   albumWith("3", "Opeth", "Blackwater Park", 9, "DOWNLOAD"),
                   albumWith("4", "Café Tacvba", "Re", 14), albumWith("5", "Band 10", "Ten", 5)};
    page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
    world.glass.Place(page);
    // Keyboard focus needs an active window.
    QApplication::setActiveWindow(world.glass.window);
    EXPECT_TRUE(RunInEventLoop([&] { world.domain->UpdateCollection(&list); },
                               [&] { return qobject_cast<CollectionBrowser*>(page->Body()) != nullptr; }));
    browser = qobject_cast<CollectionBrowser*>(page->Body());
    // The search index is made in the background as the collection arrives.
    EXPECT_TRUE(core::WaitOnUiUntil([&] { return world.signature.Browse->IndexOf(*world.domain) != nullptr; }));
    artistSelection = world.domain->AddSelectedArtistListener([this](const std::string& a) { opened.push_back("artist " + a); });
    albumSelection = world.domain->AddSelectedAlbumIDListener([this](const std::string& id) { opened.push_back("album " + id); });
  }

  QLineEdit* entry() const { return browser->Bar()->Search()->Entry(); }
  void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
  }

  PageWorld world;
  api::AlbumList list;
  AllArtistsPage* page = nullptr;
  CollectionBrowser* browser = nullptr;
  Strings opened;
  core::Subscription artistSelection;
  core::Subscription albumSelection;
};

// A group cut short takes one more line for its "more" line.
TEST(SearchResultsPanel, RowsGiveWayToTheHeightLongerGroupFirst) {
  // The height of the panel with `rows` rows under `headers` group headers.
  auto panel = [](int headers, int rows) {
    return 2 * kSearchResultPadding + headers * kSearchResultHeaderHeight + rows * kSearchResultRowHeight;
  };
  struct Case {
    size_t artists, albums;
    int height;
    ResultRows expected;
  } const cases[] = {
      {3, 4, INT_MAX, {3, 4}},
      {3, 4, panel(2, 7), {3, 4}},
      {40, 40, INT_MAX, {kSearchResultMaxArtists, kSearchResultMaxAlbums}},
      {40, 40, panel(2, 15), {kSearchResultMaxArtists, kSearchResultMaxAlbums}},
      {40, 40, panel(2, 14), {kSearchResultMaxArtists, kSearchResultMaxAlbums - 1}},
      {40, 40, panel(2, 8), {3, 3}},
      {40, 40, panel(2, 7) + kSearchResultRowHeight - 1, {3, 2}},
      {3, 40, panel(2, 9), {3, 5}},
      {0, 40, panel(1, 3), {0, 2}},
      {40, 0, panel(1, 3), {2, 0}},
      // No room at all: each group still keeps one row.
      {40, 40, 0, {1, 1}},
      {0, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const ResultRows rows = ResultRowsThatFit(c.artists, c.albums, c.height);
    EXPECT_EQ(rows, c.expected) << c.artists << " " << c.albums << " in " << c.height << ": " << rows.Artists << " "
                                << rows.Albums;
  }
}

// An album found by its label or catalogue number says so; a group cut short says how many
// more it found, on a line that cannot be chosen.
TEST(SearchResultsPanel, SaysWhatMatchedAndHowManyMoreItFound) {
  collection::SearchResults results;
  for (int i = 0; i < kSearchResultMaxAlbums + 2; ++i) {
    results.Albums.push_back(albumWith(std::to_string(i), "Mozart", "Opera " + std::to_string(i), 9));
    results.AlbumMatchedBy.push_back(collection::AlbumField::Title);
  }
  results.Albums[1]->Album = "Requiem";
  results.Albums[1]->Label = "Opera Records";
  results.AlbumMatchedBy[1] = collection::AlbumField::Label;
  results.Albums[2]->Album = "Symphonies";
  results.Albums[2]->CatalogNumber = "OPERA-7";
  results.AlbumMatchedBy[2] = collection::AlbumField::CatalogNumber;

  SearchResultsPanel panel(glass::EmptyGlassPaneConfig());
  panel.SetResults(QStringLiteral("ope"), results);
  const QStringList lines = panel.Lines();
  ASSERT_EQ(lines.size(), 1 + kSearchResultMaxAlbums + 1);
  EXPECT_EQ(lines[0], "Albums (10)");
  EXPECT_EQ(lines[1], "Opera 0 — Mozart · 2000");
  EXPECT_EQ(lines[2], "Requiem — Mozart · 2000 · label Opera Records");
  EXPECT_EQ(lines[3], "Symphonies — Mozart · 2000 · catalogue number OPERA-7");
  EXPECT_EQ(lines.last(), "2 more — type more to narrow the search");
  EXPECT_EQ(panel.RowCount(), kSearchResultMaxAlbums);
  panel.Move(100);
  EXPECT_EQ(panel.Current(), kSearchResultMaxAlbums - 1);
}

TEST(CollectionBrowser, KeyboardFlowFromTheGridToAResultAndBack) {
  BrowserWorld w;
  ArtistTileGrid* grid = w.browser->Grid();
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());

  // A letter typed on the grid starts the search with it.
  w.press(grid, Qt::Key_O, QStringLiteral("o"));
  EXPECT_TRUE(w.entry()->hasFocus());
  EXPECT_EQ(w.entry()->text(), "o");
  ASSERT_TRUE(w.browser->Results()->isVisible());
  EXPECT_EQ(w.browser->Results()->Lines(),
            (QStringList{"Artists (1)", "Opeth", "Albums (1)", "A Night at the Opera — Queen · 2000"}));

  // Down, Down stops at the last row; Up goes back; Enter opens the current row.
  w.press(w.entry(), Qt::Key_Down);
  w.press(w.entry(), Qt::Key_Down);
  EXPECT_EQ(w.browser->Results()->Current(), 1);
  w.press(w.entry(), Qt::Key_Up);
  EXPECT_EQ(w.browser->Results()->Current(), 0);
  w.press(w.entry(), Qt::Key_Down);
  w.press(w.entry(), Qt::Key_Return);
  EXPECT_EQ(w.opened, (Strings{"artist Queen", "album 1"}));
  EXPECT_TRUE(w.entry()->text().isEmpty());
  EXPECT_FALSE(w.browser->Results()->isVisible());

  // Escape clears the search and gives the focus back to the grid.
  w.browser->FocusSearch(QStringLiteral("zzz"));
  EXPECT_EQ(w.browser->Results()->Lines(), (QStringList{"No artist or album matches “zzz”"}));
  w.press(w.entry(), Qt::Key_Return);
  EXPECT_EQ(w.opened.size(), 2u) << "nothing to open";
  w.press(w.entry(), Qt::Key_Escape);
  EXPECT_TRUE(w.entry()->text().isEmpty());
  EXPECT_TRUE(grid->hasFocus());
}

// Tab goes from the last filter chip straight to the grid: the scroll area around the grid is
// no Tab stop of its own, and the grid shows where the keyboard is.
TEST(CollectionBrowser, TabFromTheChipsLandsOnTheGrid) {
  BrowserWorld w;
  components::FilterChip* last = w.browser->Bar()->Chips().back();
  last->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(last->hasFocus());
  w.press(last, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.browser->Grid());
}

TEST(CollectionBrowser, SearchRequestFocusesTheField) {
  BrowserWorld w;
  w.world.signature.Browse->RequestSearch();
  EXPECT_TRUE(w.entry()->hasFocus());
  w.entry()->setText(QStringLiteral("CAFE"));
  EXPECT_EQ(w.browser->Results()->Lines(), (QStringList{"Artists (1)", "Café Tacvba"}));
}

TEST(CollectionBrowser, OrderAndFilterNarrowTheGridAndTheCounts) {
  BrowserWorld w;
  auto artists = [&] { return w.browser->Grid()->Artists(); };
  EXPECT_EQ(artists(), (Strings{"Band 10", "Café Tacvba", "Opeth", "Queen"}));
  EXPECT_EQ(w.browser->Bar()->CountText(), "5 albums");

  // Sort opens a menu of the orders with the current one checked; the button keeps its width.
  components::AeroButton* sort = w.browser->Bar()->SortButton();
  const int width = sort->minimumSizeHint().expandedTo(sort->minimumSize()).width();
  sort->Tapped();
  QMenu* menu = OpenSortMenu(sort);
  ASSERT_NE(menu, nullptr);
  QStringList orders;
  QStringList checked;
  for (QAction* action : menu->actions()) {
    orders << action->text();
    if (action->isChecked()) checked << action->text();
  }
  EXPECT_EQ(orders, (QStringList{"Name", "Most albums", "Highest DR", "Lowest DR"}));
  EXPECT_EQ(checked, QStringList{"Name"});
  menu->actions().at(1)->trigger();
  menu->close();
  EXPECT_EQ(sort->Text(), "Sort: Most albums");
  EXPECT_EQ(sort->minimumSizeHint().expandedTo(sort->minimumSize()).width(), width);
  EXPECT_EQ(artists(), (Strings{"Queen", "Band 10", "Café Tacvba", "Opeth"}));
  sort->Tapped();
  ASSERT_NE(OpenSortMenu(sort), nullptr);
  EXPECT_TRUE(OpenSortMenu(sort)->actions().at(1)->isChecked());
  OpenSortMenu(sort)->close();

  // Chips: the four DR bands of the badges, then a chip per source (two sources here).
  const auto& chips = w.browser->Bar()->Chips();
  ASSERT_EQ(chips.size(), 6u);
  std::vector<QString> texts;
  for (const auto* chip : chips) texts.push_back(chip->Text());
  EXPECT_EQ(texts, (std::vector<QString>{"≤ 8", "9–10", "11–13", "≥ 14", "CD", "Download"}));
  // The count keeps its place and the grid its top whatever the filter shows.
  const auto placeOfCountAndGrid = [&] {
    Settle(20);
    return std::pair(w.browser->Bar()->Count()->geometry(), w.browser->Grid()->mapTo(w.browser, QPoint()));
  };
  const auto unfiltered = placeOfCountAndGrid();
  chips[0]->Tapped();  // loud albums only
  EXPECT_TRUE(chips[0]->IsOn());
  EXPECT_EQ(artists(), (Strings{"Band 10", "Queen"}));
  EXPECT_EQ(w.browser->Bar()->CountText(), "2 of 5 albums · 2 of 4 artists");
  EXPECT_EQ(placeOfCountAndGrid(), unfiltered);
  chips[5]->Tapped();  // and from downloads: nothing is left
  EXPECT_TRUE(artists().empty());
  EXPECT_EQ(w.browser->Bar()->CountText(), "0 of 5 albums · 0 of 4 artists");

  // Search finds only what the filter shows.
  chips[0]->Tapped();
  w.entry()->setText(QStringLiteral("o"));
  EXPECT_EQ(w.browser->Results()->Lines(), (QStringList{"Artists (1)", "Opeth"}));
}

// Artists whose names differ only in letter case are two artists, each tile with its own name
// and cover, however often the collection is loaded again.
TEST(CollectionBrowser, ArtistsDifferingInCaseKeepTheirTilesAcrossRefreshes) {
  PageWorld world(collection::CollectionStateUnloaded);
  auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
  world.glass.Place(page);
  const Strings names{"Amélie & the Forests", "amélie & the forests", "AMÉLIE & THE FORESTS"};
  for (int refresh = 0; refresh < 4; ++refresh) {
    SCOPED_TRACE(refresh);
    api::AlbumList list;
    for (size_t i = 0; i < names.size(); ++i) {
      list.Albums.push_back(MakeAlbum(std::to_string(i), names[i], "Album", 2000, static_cast<int>(i) + 1));
    }
    ASSERT_TRUE(RunInEventLoop([&] { world.domain->UpdateCollection(&list); },
                               [&] { return qobject_cast<CollectionBrowser*>(page->Body()) != nullptr; }));
    ArtistTileGrid* grid = qobject_cast<CollectionBrowser*>(page->Body())->Grid();
    ASSERT_TRUE(core::WaitOnUiUntil([&] {
      if (grid->Artists().size() != names.size()) return false;
      for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (!grid->TileAt(i) || !grid->TileAt(i)->HasPicture()) return false;
      }
      return true;
    }));
    std::set<std::string> shown;
    std::vector<QImage> covers;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      const std::string artist = grid->Artists()[static_cast<size_t>(i)];
      EXPECT_EQ(grid->TileAt(i)->Caption()->Text().toStdString(), artist);
      shown.insert(artist);
      covers.push_back(grid->TileAt(i)->Art()->Image());
    }
    EXPECT_EQ(shown.size(), names.size());
    // Each artist shows its own cover, not a namesake's.
    EXPECT_NE(covers[0], covers[1]);
    EXPECT_NE(covers[1], covers[2]);
    EXPECT_NE(covers[0], covers[2]);
  }
}

}  // namespace
}  // namespace mirolt::views
