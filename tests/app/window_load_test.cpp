// The finished window with a collection of 2,000 albums by 800 artists, decoded on a task as at
// start-up: the decoding leaves the UI thread free (a call posted when it starts runs before the
// collection arrives), and what follows on the UI thread (the sidebar and every page built
// again, the artist grid's tiles near the view and their covers) comes in hand-overs that each
// build a bounded number of widgets, a small part of what one widget per artist would be. How long the window
// stands still is a figure of the stall benchmark.
#include "app/main_window.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "importer/collection_tasks.h"
#include "tools/mrlt/sample-collection.h"
#include "support/event_loop.h"
#include "support/hand_over_probe.h"
#include "ui/views/artist_tile_grid.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace mirolt::app {
namespace {

constexpr int kArtists = 800;

std::string writeSample(const QTemporaryDir& dir) {
  tools::SampleOptions options;
  options.artists = kArtists;
  options.albums = 2000;
  options.coverSize = 64;
  const auto bytes = tools::MakeSampleCollection(options).ExportAsBinary();
  const std::string path = dir.filePath("collection.mrlt").toStdString();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  return path;
}

// The artist grid the window shows, with its scroll bar, once there is one.
std::pair<views::ArtistTileGrid*, QScrollBar*> shownGrid(const QMainWindow& window) {
  for (auto* grid : window.findChildren<views::ArtistTileGrid*>()) {
    if (!grid->isVisible()) continue;
    for (QWidget* up = grid->parentWidget(); up != nullptr; up = up->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) return {grid, scroll->verticalScrollBar()};
    }
  }
  return {nullptr, nullptr};
}

TEST(WindowLoad, ALargeCollectionArrivesInBoundedHandOvers) {
  QTemporaryDir dir;
  const std::string collectionFile = writeSample(dir);
  config::Configuration cfg = config::Load(dir.filePath("config.toml").toStdString()).Config;
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  QMainWindow window;
  BuildWindowContent(window, cfg, domain);
  window.resize(1280, 768);
  window.show();
  core::WaitOnUiUntil([] { return false; }, 200);

  // Tiles on every grid the window holds.
  auto tiles = [&] {
    int count = 0;
    for (auto* grid : window.findChildren<views::ArtistTileGrid*>()) count += grid->TileCount();
    return count;
  };
  std::optional<collection::CollectionState> stateWhenThePostedCallRan;
  test::HandOverProbe probe(tiles);
  const bool filled = test::RunInEventLoop(
      [&] {
        core::RunBlocking([collectionFile, domain] { importer::DecodeIntoDomain(collectionFile, domain); });
        QMetaObject::invokeMethod(qApp, [&] { stateWhenThePostedCallRan = domain->GetCollectionState(); },
                                  Qt::QueuedConnection);
      },
      [&] {
        views::ArtistTileGrid* shown = shownGrid(window).first;
        return shown != nullptr && !shown->Artists().empty() && shown->ViewFilled() && !shown->MakingTiles();
      },
      60000);
  probe.Finish();
  views::ArtistTileGrid* grid = shownGrid(window).first;

  ASSERT_TRUE(filled) << tiles() << " tiles";
  ASSERT_EQ(grid->Artists().size(), static_cast<size_t>(kArtists));
  ASSERT_TRUE(stateWhenThePostedCallRan.has_value());
  EXPECT_EQ(*stateWhenThePostedCallRan, collection::CollectionStateIsLoading);
  EXPECT_LE(probe.MostGrowthInOneHandOver(), views::kTilesPerSlice);
  // Tiles exist only around the view: a few views' worth, not one per artist.
  EXPECT_LT(grid->TileCount(), kArtists / 2);
  // The heaviest hand-over is the load's own: the sidebar's rows in view and the pages, some
  // 240 widgets. One widget per artist would be 800.
  EXPECT_LT(probe.MostWidgetsInOneHandOver(), kArtists / 2);
}

}  // namespace
}  // namespace mirolt::app
