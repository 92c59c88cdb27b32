#include "ui/views/artist_tile_grid.h"

#include "components/advance_animations.h"
#include "ui/canvas/image_object.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/views/monogram.h"
#include "views/all_artists_fixtures.h"
#include "support/input.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace mirolt::views {
namespace {

using namespace artiststest;

canvas::ImageObject* artOf(ArtistTile* tile) { return tile->Art(); }
components::ClickableLabel* bandOf(ArtistTile* tile) { return tile->Caption(); }

// Three artists, the middle one without a picture that decodes.
api::AlbumList threeArtists() {
  api::AlbumList list;
  auto broken = MakeAlbum("2", "Bjork", "Debut", 1993);
  broken->Art = "data:image/jpeg;base64,bm90IGEgcGljdHVyZQ==";
  list.Albums = {MakeAlbum("1", "Anna Ternheim", "Somebody Outside", 2004, 1), broken,
                 MakeAlbum("3", "Carola", "Fangad av en stormvind", 1991, 3)};
  return list;
}

// Waits for the tiles near the view to be made.
void madeTiles(const ArtistTileGrid* grid) {
  ASSERT_TRUE(core::WaitOnUiUntil([grid] { return !grid->MakingTiles(); }));
}

struct Grid {
  explicit Grid(const api::AlbumList& albums, int columns = 3) : domain(LoadedDomain(albums)) {
    scroll.setWidgetResizable(true);
    grid = new ArtistTileGrid(domain);
    scroll.setWidget(grid);
    scroll.resize(columns * albumArtSize + 20 * columns / 3, 2 * albumArtSize);
    scroll.show();
    madeTiles(grid);
  }
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  QScrollArea scroll;
  ArtistTileGrid* grid;
};

enum class Covers { None, Five };

// `count` artists "Artist 10000" on, one album each; with Covers::Five their covers take turns
// among five pictures.
api::AlbumList artistsNamed(int count, Covers covers = Covers::None) {
  std::vector<std::string> pictures;
  for (int seed = 1; covers == Covers::Five && seed <= 5; ++seed) pictures.push_back(MakeAlbum("", "", "", 0, seed)->Art);
  api::AlbumList list;
  for (int i = 0; i < count; ++i) {
    const std::string artist = "Artist " + std::to_string(10000 + i);
    auto album = MakeAlbum(std::to_string(i), artist, "Album", 2000);
    if (!pictures.empty()) album->Art = pictures[static_cast<size_t>(i) % pictures.size()];
    list.Albums.push_back(album);
  }
  return list;
}

TEST(ArtistTileGrid, ShowsNamesFirstThenFadesInEachDecodedCover) {
  Grid g(threeArtists());
  ASSERT_EQ(g.grid->Artists(), (std::vector<std::string>{"Anna Ternheim", "Bjork", "Carola"}));
  // Names come with the tiles, whether or not the covers have been decoded.
  for (int i = 0; i < 3; ++i) ASSERT_NE(g.grid->TileAt(i), nullptr) << i;
  EXPECT_EQ(bandOf(g.grid->TileAt(2))->Text(), "Carola");
  // Square cells, three to the row, which they fill to its right edge.
  const QRect lastCell = g.grid->CellRect(2);
  EXPECT_EQ(lastCell.top(), 0);
  EXPECT_EQ(lastCell.width(), lastCell.height());
  EXPECT_GE(lastCell.width(), albumArtSize);
  EXPECT_LT(g.grid->width() - lastCell.right() - 1, 3);

  ASSERT_TRUE(core::WaitOnUiUntil([&] { return g.grid->TileAt(2)->HasPicture(); }));
  ArtistTile* tile = g.grid->TileAt(2);
  EXPECT_EQ(artOf(tile)->Mode(), canvas::FillMode::Cover);
  EXPECT_EQ(artOf(tile)->Image().size(), QSize(albumArtSize, albumArtSize));
  EXPECT_GT(artOf(tile)->Translucency(), 0.5);  // still fading in

  // Every decode has come back; the fade is moved to its end.
  ASSERT_TRUE(FinishBackgroundWork());
  test::AdvanceAnimations(*tile, static_cast<int>(kAlbumArtFadeIn.count()));
  EXPECT_FLOAT_EQ(artOf(tile)->Translucency(), kAlbumArtFinalTranslucency);
  EXPECT_TRUE(g.grid->ViewFilled());
  // Without a cover that decodes the artist shows its initials.
  EXPECT_EQ(bandOf(g.grid->TileAt(1))->Text(), "Bjork");
  EXPECT_EQ(artOf(g.grid->TileAt(1))->Image().size(), QSize(albumArtSize, albumArtSize) * g.grid->devicePixelRatio());
  std::vector<std::string> selected;
  const core::Subscription selecting = g.domain->AddSelectedArtistListener([&](const std::string& name) { selected.push_back(name); });
  Settle(20);
  Tap(bandOf(g.grid->TileAt(1)));
  EXPECT_EQ(selected, std::vector<std::string>{"Bjork"});
  EXPECT_EQ(tile->geometry(), lastCell);
}

// The grid is one Tab stop; the arrow keys walk the cells, Home and End go to the ends, and
// Enter taps the current one.
TEST(ArtistTileGrid, ArrowKeysWalkTheCellsAndEnterTapsTheCurrentOne) {
  api::AlbumList list;
  for (const char* artist : {"A", "B", "C", "D", "E", "F", "G"}) list.Albums.push_back(MakeAlbum(artist, artist, "Album", 2000));
  Grid g(list);
  g.scroll.resize(3 * albumArtSize + 60, 3 * albumArtSize);
  g.scroll.activateWindow();
  Settle(20);
  madeTiles(g.grid);
  std::vector<std::string> selected;
  core::Subscription selection = g.domain->AddSelectedArtistListener([&](const std::string& name) { selected.push_back(name); });
  // Three to a row.
  ASSERT_EQ(g.grid->CellRect(2).y(), 0);
  ASSERT_GT(g.grid->CellRect(3).y(), 0);

  g.grid->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(g.grid->hasFocus());
  EXPECT_EQ(g.grid->CurrentPosition(), 0) << "the focus lands on the first cell";
  EXPECT_EQ(g.grid->TileAt(0)->Caption()->focusPolicy(), Qt::NoFocus);
  struct Step {
    int key;
    int position;
  } const steps[] = {
      {Qt::Key_Right, 1}, {Qt::Key_Down, 4},  {Qt::Key_Down, 4},  // no cell below
      {Qt::Key_Left, 3},  {Qt::Key_Up, 0},    {Qt::Key_Up, 0},    {Qt::Key_Left, 0},
      {Qt::Key_End, 6},   {Qt::Key_Right, 6}, {Qt::Key_Up, 3},    {Qt::Key_Home, 0},
  };
  for (const Step& step : steps) {
    test::PressKey(g.grid, step.key);
    EXPECT_EQ(g.grid->CurrentPosition(), step.position) << "key " << std::hex << step.key;
  }
  test::PressKey(g.grid, Qt::Key_Right);
  test::PressKey(g.grid, Qt::Key_Right);
  EXPECT_TRUE(g.grid->TileAt(2)->FocusRingShown());
  EXPECT_FALSE(g.grid->TileAt(0)->FocusRingShown());
  test::PressKey(g.grid, Qt::Key_Return);
  EXPECT_EQ(selected, std::vector<std::string>{"C"});
}

// A name longer than two lines across its tile ends in "…" there and shows whole in its
// tooltip; a tile's name copies from its menu, reached by a right click on the name or by the
// menu key on the grid, which opens the current tile's.
TEST(ArtistTileGrid, ALongNameIsCutToTwoLinesShowsWholeInItsTooltipAndCopies) {
  const std::string longName = "The Quite Extraordinarily Long Name Of A Band That Never Ends At All";
  api::AlbumList list;
  list.Albums = {MakeAlbum("1", "Abba", "Arrival", 1976), MakeAlbum("2", longName, "Album", 2000)};
  Grid g(list);
  Settle(20);

  const QFontMetricsF metrics(theme::ThemeFont(nullptr));
  struct Case {
    int position;
    QString name;
    bool cut;
  } const cases[] = {{0, QStringLiteral("Abba"), false}, {1, QString::fromStdString(longName), true}};
  for (const Case& c : cases) {
    components::ClickableLabel* caption = g.grid->TileAt(c.position)->Caption();
    EXPECT_LT(caption->height(), 3 * metrics.lineSpacing()) << c.position;
    const QPoint middle = caption->rect().center();
    QHelpEvent tip(QEvent::ToolTip, middle, caption->mapToGlobal(middle));
    QApplication::sendEvent(caption, &tip);
    EXPECT_EQ(caption->toolTip(), c.cut ? c.name : QString()) << c.position;
  }

  g.scroll.activateWindow();
  g.grid->setFocus(Qt::TabFocusReason);
  test::PressKey(g.grid, Qt::Key_Right);
  ASSERT_EQ(g.grid->CurrentPosition(), 1);
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), g.grid->mapToGlobal(QPoint()));
  QApplication::sendEvent(g.grid, &menuKey);
  const QList<QMenu*> menus = g.grid->TileAt(1)->Caption()->findChildren<QMenu*>();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->actions().value(0)->text(), QStringLiteral("Copy"));
  menus[0]->actions()[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(longName));
  delete menus[0];
}

// Tab from a control above the grid inside the same scroll area lands on the first tile and
// leaves it in view, rather than scrolling to the middle of the grid.
TEST(ArtistTileGrid, TabbingIntoTheGridKeepsTheFirstTileInView) {
  auto domain = LoadedDomain(artistsNamed(30));
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* above = new QLineEdit;
  column->addWidget(above);
  auto* grid = new ArtistTileGrid(domain);
  column->addWidget(grid);
  scroll.setWidget(content);
  scroll.resize(3 * albumArtSize + 60, 2 * albumArtSize);
  scroll.show();
  scroll.activateWindow();
  Settle(20);
  madeTiles(grid);
  ASSERT_GT(scroll.verticalScrollBar()->maximum(), 2 * albumArtSize);

  above->setFocus(Qt::TabFocusReason);
  test::PressKey(above, Qt::Key_Tab);
  ASSERT_TRUE(grid->hasFocus());
  ASSERT_EQ(grid->CurrentPosition(), 0);
  const QRect tile(grid->TileAt(0)->mapTo(scroll.viewport(), QPoint(0, 0)), grid->TileAt(0)->size());
  EXPECT_TRUE(scroll.viewport()->rect().contains(tile))
      << "tile at y " << tile.y() << ", scrolled to " << scroll.verticalScrollBar()->value();
}

TEST(ArtistTileGrid, TappingTheNameSelectsTheArtistTheArtAroundDoesNothing) {
  Grid g(threeArtists());
  std::vector<std::string> selected;
  core::Subscription selection = g.domain->AddSelectedArtistListener([&](const std::string& name) { selected.push_back(name); });
  ASSERT_TRUE(FinishBackgroundWork());
  Settle(20);
  ArtistTile* tile = g.grid->TileAt(2);

  // A corner of the tile is art, not name band.
  QWidget* corner = tile->childAt(3, 3);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(dynamic_cast<components::ClickableLabel*>(corner), nullptr);
  Tap(corner);
  EXPECT_TRUE(selected.empty());

  Tap(bandOf(tile));
  EXPECT_EQ(selected, std::vector<std::string>{"Carola"});
}

TEST(ArtistTileGrid, EmptyListGivesAnEmptyGrid) {
  Grid g(api::AlbumList{});
  Settle(20);
  EXPECT_TRUE(g.grid->Artists().empty());
  EXPECT_EQ(g.grid->heightForWidth(g.grid->width()), 0);
  EXPECT_EQ(g.grid->TileAt(0), nullptr);
  g.grid->setFocus(Qt::TabFocusReason);
  test::PressKey(g.grid, Qt::Key_Down);
  test::PressKey(g.grid, Qt::Key_End);
  EXPECT_EQ(g.grid->CurrentPosition(), -1);
}

// A new order or filter gives the tiles there are to the new cells: no tile is built for it,
// the keyboard stays on its artist, and once the pictures have come the grid paints exactly
// what a grid built for that list paints.
TEST(ArtistTileGrid, ANewListReusesTheTilesAndPaintsAsAFreshGrid) {
  const api::AlbumList list = artistsNamed(12, Covers::Five);
  Grid g(list);
  ASSERT_TRUE(FinishBackgroundWork());
  g.scroll.activateWindow();
  g.grid->setFocus(Qt::TabFocusReason);
  test::PressKey(g.grid, Qt::Key_Right);
  const int tiles = g.grid->TileCount();
  ASSERT_GT(tiles, 0);

  std::vector<std::string> reordered = g.grid->Artists();
  std::reverse(reordered.begin(), reordered.end());
  reordered.pop_back();
  g.grid->SetArtists(reordered);
  EXPECT_EQ(g.grid->TileCount(), tiles);
  EXPECT_EQ(bandOf(g.grid->TileAt(0))->Text(), "Artist 10011");
  EXPECT_EQ(g.grid->CurrentPosition(), 10) << "still on Artist 10001";
  EXPECT_EQ(g.grid->TileAt(10), nullptr) << "eleven artists only";

  QScrollArea fresh;
  fresh.setWidgetResizable(true);
  fresh.setWidget(new ArtistTileGrid(g.domain, reordered));
  fresh.resize(g.scroll.size());
  fresh.show();
  madeTiles(static_cast<ArtistTileGrid*>(fresh.widget()));
  g.grid->clearFocus();
  ASSERT_TRUE(FinishBackgroundWork());
  auto settled = [](QScrollArea& scroll) {
    for (auto* tile : scroll.widget()->findChildren<ArtistTile*>()) {
      test::AdvanceAnimations(*tile, static_cast<int>(kAlbumArtFadeIn.count()));
    }
    return scroll.grab().toImage();
  };
  fresh.widget()->clearFocus();
  EXPECT_EQ(settled(g.scroll), settled(fresh));
}

// With 8,000 artists the grid holds tiles only around the view, however far it is scrolled,
// and decodes only the covers near the view; the keyboard still reaches the last artist and
// the first.
TEST(ArtistTileGridScale, EightThousandArtistsKeepTheTilesAndDecodesNearTheView) {
  constexpr int kArtists = 8000;
  Grid g(artistsNamed(kArtists, Covers::Five), 6);
  ASSERT_TRUE(FinishBackgroundWork());
  QScrollBar* bar = g.scroll.verticalScrollBar();
  const int columns = g.grid->width() / albumArtSize;
  const int rowsInView = g.scroll.viewport()->height() / albumArtSize + 2;
  const int bound = (1 + 2 * kTileMarginViews) * rowsInView * columns + columns;
  auto decoded = [&](int position) {
    return g.domain->CachedArtistThumbnail(g.grid->Artists()[static_cast<size_t>(position)]).has_value();
  };

  // A drag from the top to the end shows the last names at once; the pictures follow.
  bar->setValue(bar->maximum());
  EXPECT_EQ(bandOf(g.grid->TileAt(kArtists - 1))->Text(), "Artist 17999");
  EXPECT_LE(g.grid->TileCount(), bound);
  ASSERT_TRUE(FinishBackgroundWork());
  EXPECT_TRUE(g.grid->ViewFilled());
  for (int position : {kArtists / 4, kArtists / 2, kArtists - 200}) EXPECT_FALSE(decoded(position)) << position;

  // Scrolling back a page at a time from the end keeps the bound, and the view never waits for
  // its pictures once the page before it has settled.
  for (int steps = 0; steps < 40; ++steps) {
    bar->setValue(bar->value() - bar->pageStep());
    EXPECT_TRUE(g.grid->ViewFilled()) << "at " << bar->value();
    ASSERT_TRUE(FinishBackgroundWork());
  }
  EXPECT_LE(g.grid->TileCount(), bound);

  g.scroll.activateWindow();
  g.grid->setFocus(Qt::TabFocusReason);
  test::PressKey(g.grid, Qt::Key_End);
  EXPECT_EQ(g.grid->CurrentPosition(), kArtists - 1);
  ASSERT_NE(g.grid->TileAt(kArtists - 1), nullptr);
  EXPECT_TRUE(g.grid->TileAt(kArtists - 1)->FocusRingShown());
  test::PressKey(g.grid, Qt::Key_Home);
  EXPECT_EQ(g.grid->CurrentPosition(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(g.grid->TileAt(0)->FocusRingShown());
  EXPECT_LE(g.grid->TileCount(), bound);
}

// A second fade starts again from invisible; the faded look can also be set at once.
TEST(ArtistTile, FadesInAgainFromInvisibleOrShowsItsFadedLookAtOnce) {
  ArtistTile tile(QStringLiteral("Kent"), QImage(), [] {});
  EXPECT_EQ(artOf(&tile)->Translucency(), 0.0);
  tile.FadeIn();
  EXPECT_EQ(artOf(&tile)->Translucency(), 1.0);
  test::AdvanceAnimations(tile, static_cast<int>(kAlbumArtFadeIn.count()) / 2);
  EXPECT_LT(artOf(&tile)->Translucency(), 1.0);
  tile.FadeIn();
  EXPECT_EQ(artOf(&tile)->Translucency(), 1.0);
  test::AdvanceAnimations(tile, static_cast<int>(kAlbumArtFadeIn.count()));
  EXPECT_FLOAT_EQ(artOf(&tile)->Translucency(), kAlbumArtFinalTranslucency);

  ArtistTile still(QStringLiteral("Kent"), QImage(), [] {});
  still.ShowFaded();
  EXPECT_FLOAT_EQ(artOf(&still)->Translucency(), kAlbumArtFinalTranslucency);
}

// A missing cover's stand-in: the initials in the theme's foreground colour in the upper part of
// a square tinted with the theme's primary colour, at the asked pixel ratio, in either variant.
TEST(Monogram, InitialsInTheForegroundOnAPrimaryTint) {
  for (const theme::Variant variant : {theme::VariantLight, theme::VariantDark}) {
    QWidget themed;
    theme::SetThemeOverride(&themed, std::make_shared<theme::ThemeWithVariant>(theme::CurrentTheme(), variant));
    const QColor foreground = theme::ThemeColor(&themed, theme::ColorNameForeground);
    QColor tint = theme::ThemeColor(&themed, theme::ColorNamePrimary);
    tint.setAlpha(kMonogramTintAlpha);
    for (const qreal ratio : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << " ratio " << ratio);
      const QImage picture = MonogramPicture(QStringLiteral("AT"), &themed, albumArtSize, ratio);
      const int edge = static_cast<int>(albumArtSize * ratio);
      ASSERT_EQ(picture.size(), QSize(edge, edge));
      EXPECT_EQ(picture.devicePixelRatio(), ratio);
      const QColor corner = picture.pixelColor(0, edge - 1);
      EXPECT_NEAR(corner.alpha(), tint.alpha(), 1);
      EXPECT_NEAR(corner.red(), tint.red(), 3);
      EXPECT_NEAR(corner.blue(), tint.blue(), 3);
      // Opaque text pixels, in the upper part only: the caption band crosses the middle.
      auto textPixels = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
          for (int x = 0; x < edge; ++x) count += picture.pixelColor(x, y) == foreground;
        }
        return count;
      };
      EXPECT_GT(textPixels(0, edge * 2 / 5), 0);
      EXPECT_EQ(textPixels(edge * 2 / 5, edge), 0);
    }
  }
}

}  // namespace
}  // namespace mirolt::views
