// With a collection of 800 artists, loading it builds the sidebar from the rows in view only:
// the hand-over that loads the collection attaches far fewer widgets than there are artists,
// and jumping to the last artist reuses the row widgets instead of making more. How long the
// window stands still is a figure of the stall benchmark.

#include "ui/sidebar/item_column.h"
#include "ui/sidebar/tabs_container.h"
#include "ui/sidebar/vertical_tabs.h"

#include "album_collection/album_collection_domain.h"
#include "support/hand_over_probe.h"
#include "ui/glass_pane/config.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace mirolt::sidebar {
namespace {

constexpr int kArtists = 800;
constexpr int kAlbums = 2000;
// Rows in view of a 768-unit window, with room for the pinned items and the headers.
constexpr int kMostRowWidgets = 60;

TEST(SidebarScale, EightHundredArtistsBuildOnlyTheRowsInView) {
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

  test::HandOverProbe probe;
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
  const int rowWidgets = tabs->Scroll()->WidgetCount();
  const int widgetsBeforeTheJump = static_cast<int>(outer->findChildren<QWidget*>().size());

  bool jumped = false;
  QMetaObject::invokeMethod(qApp, [&] {
    // The last artist item, above the two fixed ones.
    ASSERT_TRUE(tabs->SetSelected(tabs->ItemLabel(tabs->ItemCount() - 3)).has_value());
    jumped = true;
  }, Qt::QueuedConnection);
  ASSERT_TRUE(core::WaitOnUiUntil([&] {
    return jumped && tabs->Scroll()->WidgetFor(tabs->Scroll()->RowCount() - 1) != nullptr;
  }));
  QApplication::processEvents();
  outer->render(&frame);
  probe.Finish();

  EXPECT_LT(rowWidgets, kMostRowWidgets);
  EXPECT_EQ(tabs->Scroll()->WidgetCount(), rowWidgets);
  EXPECT_NE(tabs->Scroll()->WidgetFor(tabs->Scroll()->RowCount() - 1), nullptr);
  EXPECT_EQ(static_cast<int>(outer->findChildren<QWidget*>().size()), widgetsBeforeTheJump);
  EXPECT_LT(probe.MostWidgetsInOneHandOver(), kArtists / 2);
}

}  // namespace
}  // namespace mirolt::sidebar
