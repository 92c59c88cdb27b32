// The finished window with a collection of 2,000 albums by 800 artists: the file decoded on a
// task as at start-up, the collection handed to the domain, the sidebar and every page built
// again, the artist grid filled with covers while it is scrolled down and back up. Through all
// of it a 10 ms timer on the UI thread records the longest gap between its ticks.

#include "app/main-window.h"

#include "album-collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "importer/collection-tasks.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/views/artist-tile-grid.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace mirolt::app {
namespace {

constexpr qint64 kLongestStallMs = 100;

std::string writeSample(const QTemporaryDir& dir) {
  tools::SampleOptions options;
  options.artists = 800;
  options.albums = 2000;
  options.coverSize = 300;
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

TEST(WindowStall, LoadingALargeCollectionNeverStallsTheWindow) {
  QTemporaryDir dir;
  const std::string collectionFile = writeSample(dir);
  config::Configuration cfg = config::Load(dir.filePath("config.toml").toStdString()).Config;
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  QMainWindow window;
  BuildWindowContent(window, cfg, domain);
  window.resize(1280, 768);
  window.show();
  // The first frames (the background and every glass pane made for the first time) come before
  // the load, as they do at start-up while the file is still being read.
  core::WaitOnUiUntil([] { return false; }, 500);

  views::ArtistTileGrid* grid = nullptr;
  QScrollBar* bar = nullptr;
  int scrolls = 0;
  QElapsedTimer clock;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  // Down through the whole grid and back up, a wheel step at a time, while covers arrive.
  QTimer scroller;
  QObject::connect(&scroller, &QTimer::timeout, [&] {
    if (grid == nullptr) {
      std::tie(grid, bar) = shownGrid(window);
      return;
    }
    const bool down = (scrolls / 40) % 2 == 0;
    bar->setValue(bar->value() + (down ? 1 : -1) * 3 * views::albumArtSize / 2);
    ++scrolls;
  });
  auto everyCoverPlaced = [&] {
    if (grid == nullptr || scrolls < 160) return false;
    for (int i = 0; i < static_cast<int>(grid->Artists().size()); ++i) {
      if (grid->TileAt(i) == nullptr) return false;
    }
    return true;
  };

  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (everyCoverPlaced()) loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  QTimer::singleShot(0, [&] {
    clock.start();
    ticker.start(10);
    scroller.start(16);
    check.start(50);
    core::RunTask([collectionFile, domain] { importer::DecodeIntoDomain(collectionFile, domain); });
  });
  loop.exec();
  ticker.stop();

  ASSERT_TRUE(everyCoverPlaced()) << "grid " << (grid != nullptr) << ", " << scrolls << " scroll steps";
  ASSERT_EQ(grid->Artists().size(), 800u);
  std::printf("window: longest UI gap %lld ms over %lld ms (800 artists, 2000 albums)\n",
              static_cast<long long>(longestGap), static_cast<long long>(clock.elapsed()));
  EXPECT_LT(longestGap, kLongestStallMs);
}

}  // namespace
}  // namespace mirolt::app
