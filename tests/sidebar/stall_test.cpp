// With a collection of 800 artists, loading it and building the sidebar must not hold up the UI
// thread: a 10 ms timer on the UI thread records the longest gap between its ticks while the
// collection loads, the sidebar is rebuilt, painted and scrolled to its last artist.

#include "ui/sidebar/item-column.h"
#include "ui/sidebar/tabs-container.h"
#include "ui/sidebar/vertical-tabs.h"

#include "album-collection/album_collection_domain.h"
#include "support/ui_stall_meter.h"
#include "ui/glass-pane/config.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

namespace mirolt::sidebar {
namespace {

constexpr int kArtists = 800;
constexpr int kAlbums = 2000;
constexpr qint64 kLongestStallMs = 100;

TEST(SidebarStall, EightHundredArtistsNeverBlockTheUiThreadForLong) {
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  WindowSignature s{domain, glass::EmptyGlassPaneConfig(), nullptr, nullptr};
  PageBuilders plain{[](const WindowSignature&) { return new QWidget; },
                     [](const WindowSignature&) { return new QWidget; },
                     [](const WindowSignature&) { return new QWidget; },
                     [](const WindowSignature&, std::function<void()>) { return new QWidget; }};
  std::unique_ptr<QWidget> outer(NewTabsContainer(s, plain));
  outer->resize(1280, 768);
  outer->show();
  QApplication::processEvents();

  api::AlbumList list;
  for (int i = 0; i < kAlbums; ++i) {
    auto album = std::make_shared<api::Album>();
    album->ID = std::to_string(i);
    // Every tenth name is long enough to wrap in the sidebar.
    const int artist = i % kArtists;
    album->Artist = "Artist " + std::to_string(artist) + (artist % 10 == 0 ? " and the players of a longer name" : "");
    album->Album = "Album " + album->ID;
    list.Albums.push_back(album);
  }

  test::UiStallMeter meter;
  meter.Start();
  // The load runs as a hand-over, as the import task's result does.
  QMetaObject::invokeMethod(qApp, [&] { domain->UpdateCollection(&list); }, Qt::QueuedConnection);
  VerticalTabsController* tabs = nullptr;
  ASSERT_TRUE(core::WaitOnUiUntil([&] {
    for (auto* t : outer->findChildren<VerticalTabsController*>()) {
      if (!t->isHidden() && t->ItemCount() == kArtists + 3) tabs = t;
    }
    return tabs != nullptr;
  }));
  QImage frame(outer->size(), QImage::Format_ARGB32_Premultiplied);
  outer->render(&frame);
  QApplication::processEvents();
  ASSERT_TRUE(tabs->SetSelected(QString::fromStdString(domain->Artists().Get().back())).has_value());
  outer->render(&frame);
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 50) QApplication::processEvents(QEventLoop::AllEvents, 5);
  meter.Stop();

  std::fprintf(stderr, "sidebar with %d artists: longest UI stall %lld ms, %d item widgets\n", kArtists,
               static_cast<long long>(meter.LongestMs()), tabs->Scroll()->WidgetCount());
  EXPECT_LT(meter.LongestMs(), kLongestStallMs);
  EXPECT_LT(tabs->Scroll()->WidgetCount(), 60);
}

}  // namespace
}  // namespace mirolt::sidebar
