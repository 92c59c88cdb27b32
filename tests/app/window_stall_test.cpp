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
#include "support/ui_stall_meter.h"
#include "ui/views/artist-tile-grid.h"
#include "views/grid-tour.h"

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

  views::artiststest::GridTour tour([&window] { return shownGrid(window); });
  test::UiStallMeter meter;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (tour.Done()) loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  QTimer::singleShot(0, [&] {
    meter.Start();
    tour.Start();
    check.start(50);
    core::RunTask([collectionFile, domain] { importer::DecodeIntoDomain(collectionFile, domain); });
  });
  loop.exec();
  meter.Stop();
  tour.Stop();

  ASSERT_TRUE(tour.Done()) << "grid " << (tour.Grid() != nullptr) << ", " << tour.Steps() << " scroll steps";
  ASSERT_EQ(tour.Grid()->Artists().size(), 800u);
  std::printf("window: longest UI gap %lld ms over %lld ms (800 artists, 2000 albums)\n",
              static_cast<long long>(meter.LongestMs()), static_cast<long long>(meter.ElapsedMs()));
  EXPECT_LT(meter.LongestMs(), kLongestStallMs);
}

}  // namespace
}  // namespace mirolt::app
