#include "ui/views/artist_tile_grid.h"

#include <QLayout>

#include "components/advance_animations.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/canvas/image_object.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/views/all_artist_view.h"
#include "ui/views/monogram.h"
#include "support/hand_over_probe.h"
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

enum class Decoding { Start, None };

struct Grid {
  explicit Grid(const api::AlbumList& albums, Decoding decoding = Decoding::Start) : domain(LoadedDomain(albums)) {
    scroll.setWidgetResizable(true);
    grid = decoding == Decoding::Start ? albumArtWrapper(domain) : new ArtistTileGrid(domain);
    scroll.setWidget(grid);
    scroll.resize(3 * albumArtSize + 20, 2 * albumArtSize);
    scroll.show();
  }
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  QScrollArea scroll;
  ArtistTileGrid* grid;
};

TEST(ArtistTileGrid, ShowsEmptyCellsFirstThenFadesInEachDecodedCover) {
  Grid g(threeArtists());
  ASSERT_EQ(g.grid->Artists(), (std::vector<std::string>{"Anna Ternheim", "Bjork", "Carola"}));
  Settle(20);
  // Square cells, three to the row, which they fill to its right edge.
  const QRect lastCell = g.grid->layout()->itemAt(2)->geometry();
  EXPECT_EQ(lastCell.top(), 0);
  EXPECT_EQ(lastCell.width(), lastCell.height());
  EXPECT_GE(lastCell.width(), albumArtSize);
  EXPECT_LT(g.grid->width() - lastCell.right() - 1, 3);

  ASSERT_TRUE(core::WaitOnUiUntil([&] { return g.grid->TileAt(0) && g.grid->TileAt(2); }));
  ArtistTile* tile = g.grid->TileAt(2);
  EXPECT_EQ(bandOf(tile)->Text(), "Carola");
  EXPECT_EQ(artOf(tile)->Mode(), canvas::FillMode::Cover);
  EXPECT_EQ(artOf(tile)->Image().size(), QSize(albumArtSize, albumArtSize));
  EXPECT_GT(artOf(tile)->Translucency(), 0.5);  // still fading in

  // Every decode has come back; the fade is moved to its end.
  ASSERT_TRUE(FinishBackgroundWork());
  test::AdvanceAnimations(*tile, static_cast<int>(kAlbumArtFadeIn.count()));
  EXPECT_FLOAT_EQ(artOf(tile)->Translucency(), kAlbumArtFinalTranslucency);
  // Without a cover that decodes the artist still gets a tile, showing its initials.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return g.grid->TileAt(1) != nullptr; }));
  EXPECT_EQ(bandOf(g.grid->TileAt(1))->Text(), "Bjork");
  EXPECT_EQ(artOf(g.grid->TileAt(1))->Image().size(), QSize(albumArtSize, albumArtSize) * g.grid->devicePixelRatio());
  std::vector<std::string> selected;
  const core::Subscription selecting = g.domain->AddSelectedArtistListener([&](const std::string& name) { selected.push_back(name); });
  Settle(20);
  Tap(bandOf(g.grid->TileAt(1)));
  EXPECT_EQ(selected, std::vector<std::string>{"Bjork"});
  // The cells kept their places, and the tile fills its cell.
  EXPECT_EQ(g.grid->layout()->itemAt(2)->geometry(), lastCell);
  EXPECT_EQ(tile->geometry(), lastCell);
}

TEST(ArtistTileGrid, LaterThumbnailReplacesTheTileAndUnknownNamesAreIgnored) {
  Grid g(threeArtists());
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return g.grid->TileAt(0) && g.grid->TileAt(2); }));
  QPointer<ArtistTile> first = g.grid->TileAt(0);
  test::AdvanceAnimations(*first, static_cast<int>(kAlbumArtFadeIn.count()));
  ASSERT_FLOAT_EQ(artOf(first)->Translucency(), kAlbumArtFinalTranslucency);

  QImage red(albumArtSize, albumArtSize, QImage::Format_RGBA8888);
  red.fill(Qt::red);
  g.grid->PlaceTile("Anna Ternheim", red);
  EXPECT_TRUE(first.isNull());
  ArtistTile* second = g.grid->TileAt(0);
  EXPECT_EQ(artOf(second)->Image(), red);
  EXPECT_EQ(artOf(second)->Translucency(), 1.0);  // the fade starts again from invisible

  ASSERT_TRUE(FinishBackgroundWork());
  ArtistTile* bjork = g.grid->TileAt(1);
  g.grid->PlaceTile("Someone Else", red);
  EXPECT_EQ(g.grid->TileAt(0), second);
  EXPECT_EQ(g.grid->TileAt(1), bjork);
}

// The grid is one Tab stop; the arrow keys walk the tiles that have arrived, whatever order they
// arrived in, and Enter taps the current one. Cells without a tile are stepped over.
TEST(ArtistTileGrid, ArrowKeysWalkTheArrivedTilesAndEnterTapsTheCurrentOne) {
  api::AlbumList list;
  for (const char* artist : {"A", "B", "C", "D", "E", "F", "G"}) list.Albums.push_back(MakeAlbum(artist, artist, "Album", 2000));
  Grid g(list, Decoding::None);  // the tiles placed below are the only ones
  g.scroll.activateWindow();
  g.grid->setFocus(Qt::TabFocusReason);  // before any tile came
  Settle(20);
  std::vector<std::string> selected;
  core::Subscription selection = g.domain->AddSelectedArtistListener([&](const std::string& name) { selected.push_back(name); });
  QImage picture(albumArtSize, albumArtSize, QImage::Format_RGBA8888);
  picture.fill(Qt::gray);
  for (const char* artist : {"F", "D", "A", "C", "G", "E"}) g.grid->PlaceTile(artist, picture);  // no B
  g.scroll.resize(3 * albumArtSize + 60, 2 * albumArtSize);
  Settle(20);
  // Three to a row.
  ASSERT_EQ(g.grid->layout()->itemAt(2)->geometry().y(), 0);
  ASSERT_GT(g.grid->layout()->itemAt(3)->geometry().y(), 0);

  // The first arrow key lands on the first tile.
  ASSERT_TRUE(g.grid->hasFocus());
  EXPECT_EQ(g.grid->CurrentPosition(), -1);
  test::PressKey(g.grid, Qt::Key_Down);
  EXPECT_EQ(g.grid->CurrentPosition(), 0);
  EXPECT_EQ(g.grid->TileAt(0)->Caption()->focusPolicy(), Qt::NoFocus);
  struct Step {
    int key;
    int position;
  } const steps[] = {
      {Qt::Key_Right, 2},  // over B, which has no tile
      {Qt::Key_Down, 5},   {Qt::Key_Down, 5},  // no row below
      {Qt::Key_Left, 4},   {Qt::Key_Up, 4},    // B above has no tile
      {Qt::Key_Left, 3},   {Qt::Key_End, 6},   {Qt::Key_Right, 6}, {Qt::Key_Home, 0},
  };
  for (const Step& step : steps) {
    test::PressKey(g.grid, step.key);
    EXPECT_EQ(g.grid->CurrentPosition(), step.position) << "key " << std::hex << step.key;
  }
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
  Grid g(list, Decoding::None);
  QImage picture(albumArtSize, albumArtSize, QImage::Format_RGBA8888);
  picture.fill(Qt::gray);
  g.grid->PlaceTile("Abba", picture);
  g.grid->PlaceTile(longName, picture);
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
  api::AlbumList list;
  for (int i = 0; i < 30; ++i) {
    const std::string artist = "Artist " + std::to_string(100 + i);
    list.Albums.push_back(MakeAlbum(artist, artist, "Album", 2000));
  }
  auto domain = LoadedDomain(list);
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* above = new QLineEdit;
  column->addWidget(above);
  ArtistTileGrid* grid = albumArtWrapper(domain);
  column->addWidget(grid);
  scroll.setWidget(content);
  scroll.resize(3 * albumArtSize + 60, 2 * albumArtSize);
  scroll.show();
  scroll.activateWindow();
  QImage picture(albumArtSize, albumArtSize, QImage::Format_RGBA8888);
  picture.fill(Qt::gray);
  for (const auto& album : list.Albums) grid->PlaceTile(album->Artist, picture);
  Settle(20);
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
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return g.grid->TileAt(2) != nullptr; }));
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
  auto domain = collection::NewAlbumCollection(collection::CollectionStateLoaded);
  ArtistTileGrid* grid = albumArtWrapper(domain);
  EXPECT_TRUE(grid->Artists().empty());
  EXPECT_EQ(grid->layout()->count(), 0);
  EXPECT_EQ(grid->TileAt(0), nullptr);
  delete grid;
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

// With 800 artists and 2,000 albums the grid's tiles arrive in slices: no hand-over places more
// than kTilesPerSlice of them, the event loop runs between the slices, and a call posted right
// after the load runs before the grid has filled. How long the window stands still is a figure
// of the stall benchmark.
TEST(ArtistTileGridScale, EightHundredTilesArriveInSlicesWithTheEventLoopBetween) {
  constexpr int kArtists = 800;
  tools::SampleOptions options;
  options.artists = kArtists;
  options.albums = 2000;
  options.coverSize = 32;
  const api::AlbumList albums = tools::MakeSampleCollection(options);

  PageWorld world(collection::CollectionStateIsLoading);
  auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
  world.glass.Place(page);
  QPointer<ArtistTileGrid> grid;
  auto placed = [&] {
    if (grid == nullptr) grid = page->Body()->findChild<ArtistTileGrid*>();
    int count = 0;
    for (int i = 0; grid != nullptr && i < kArtists; ++i) count += grid->TileAt(i) != nullptr;
    return count;
  };
  std::optional<int> placedWhenThePostedCallRan;
  test::HandOverProbe probe(placed);
  const bool filled = RunInEventLoop(
      [&] {
        world.domain->UpdateCollection(&albums);
        QMetaObject::invokeMethod(qApp, [&] { placedWhenThePostedCallRan = placed(); }, Qt::QueuedConnection);
      },
      [&] { return placed() == kArtists; }, 60000);
  probe.Finish();

  ASSERT_TRUE(filled) << placed() << " of " << kArtists << " tiles";
  EXPECT_LE(probe.MostGrowthInOneHandOver(), kTilesPerSlice);
  EXPECT_GE(probe.HandOversThatGrew(), kArtists / kTilesPerSlice);
  ASSERT_TRUE(placedWhenThePostedCallRan.has_value());
  EXPECT_LT(*placedWhenThePostedCallRan, kArtists);
}

// Every tile that shows in the scroll area's view, by cell position.
std::vector<int> tilesInView(const QScrollArea& scroll, const ArtistTileGrid& grid) {
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(grid.Artists().size()); ++i) {
    const ArtistTile* tile = grid.TileAt(i);
    if (tile == nullptr) continue;
    const QRect inView(tile->mapTo(scroll.viewport(), QPoint(0, 0)), tile->size());
    if (inView.intersects(scroll.viewport()->rect())) shown.push_back(i);
  }
  return shown;
}

// Tiles far from the view let their pictures go, and the domain keeps only a few thumbnails; a
// tile coming back near the view gets its picture again, decoded anew after eviction. Scrolling a
// page at a time never shows a tile without its picture: the next page's pictures come while the
// current one shows. After a jump, the tiles show their names first and their pictures fade in.
TEST(ArtistTileGridScale, FarTilesLetTheirPicturesGoAndGetThemBackAfterEviction) {
  constexpr int kArtists = 60;  // twenty rows of three
  api::AlbumList list;
  for (int i = 0; i < kArtists; ++i) {
    const std::string id = std::to_string(i);
    list.Albums.push_back(MakeAlbum(id, "Artist " + std::to_string(100 + i), "Album", 2000, i + 1));
  }
  const qsizetype oneThumbnail = QImage(collection::kThumbnailEdge, collection::kThumbnailEdge,
                                        QImage::Format_RGBA8888).sizeInBytes();
  auto domain = std::make_shared<collection::AlbumCollectionDomain>(
      collection::CollectionStateIsLoading, collection::kCoverCapacityBytes, 4 * oneThumbnail);
  domain->UpdateCollection(&list);
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  ArtistTileGrid* grid = albumArtWrapper(domain);
  scroll.setWidget(grid);
  scroll.resize(3 * albumArtSize + 20, 2 * albumArtSize);
  scroll.show();
  auto placed = [&] {
    for (int i = 0; i < kArtists; ++i) {
      if (grid->TileAt(i) == nullptr) return false;
    }
    return true;
  };
  ASSERT_TRUE(core::WaitOnUiUntil(placed));
  ASSERT_TRUE(FinishBackgroundWork());
  EXPECT_LE(domain->Art128()->SizeBytes(), 4 * oneThumbnail);

  // The top holds its pictures; the bottom, many views away, arrived without.
  const QImage firstPicture = artOf(grid->TileAt(0))->Image();
  ASSERT_FALSE(firstPicture.isNull());
  EXPECT_FALSE(grid->TileAt(kArtists - 1)->HasPicture());
  EXPECT_EQ(bandOf(grid->TileAt(kArtists - 1))->Text(), "Artist 159");

  QScrollBar* bar = scroll.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 4 * bar->pageStep());
  while (bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + bar->pageStep());
    for (int position : tilesInView(scroll, *grid)) {
      EXPECT_TRUE(grid->TileAt(position)->HasPicture()) << "tile " << position << " at " << bar->value();
    }
    ASSERT_TRUE(FinishBackgroundWork());
  }
  EXPECT_TRUE(grid->TileAt(kArtists - 1)->HasPicture());
  EXPECT_FALSE(grid->TileAt(0)->HasPicture()) << "let go far from the view";
  EXPECT_FALSE(domain->Art128()->Contains("0")) << "evicted";

  bar->setValue(0);
  ArtistTile* first = grid->TileAt(0);
  EXPECT_EQ(bandOf(first)->Text(), "Artist 100");
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return first->HasPicture(); }));
  EXPECT_EQ(artOf(first)->Image(), firstPicture);
  EXPECT_GT(artOf(first)->Translucency(), 0.5);  // fading in
  ASSERT_TRUE(FinishBackgroundWork());
  for (int position : tilesInView(scroll, *grid)) EXPECT_TRUE(grid->TileAt(position)->HasPicture()) << position;
  EXPECT_FALSE(grid->TileAt(kArtists - 1)->HasPicture());

  // A view grown much taller shows rows that were far from the low one before, although the grid
  // itself neither moves nor changes its size.
  scroll.resize(scroll.width(), albumArtSize / 2);
  ASSERT_TRUE(FinishBackgroundWork());
  const QSize gridSize = grid->size();
  ASSERT_TRUE(grid->TileAt(0)->HasPicture());
  ASSERT_FALSE(grid->TileAt(4)->HasPicture()) << "let go below the low view";
  scroll.resize(scroll.width(), 4 * albumArtSize + albumArtSize / 2);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return scroll.viewport()->height() > 4 * albumArtSize; }));
  ASSERT_TRUE(FinishBackgroundWork());
  EXPECT_EQ(grid->size(), gridSize);
  const std::vector<int> inTallView = tilesInView(scroll, *grid);
  EXPECT_TRUE(std::find(inTallView.begin(), inTallView.end(), 4) != inTallView.end());
  for (int position : inTallView) EXPECT_TRUE(grid->TileAt(position)->HasPicture()) << position;
}

}  // namespace
}  // namespace mirolt::views
