#pragma once

// The viewer's own window as the window benchmarks drive it.

#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

#include "album_collection/album_collection_domain.h"
#include "app/main_window.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "ui/views/artist_tile_grid.h"

namespace mirolt::bench {

// The window built exactly as at start-up, on a collection still loading, with a configuration
// of its own in a temporary folder; 1280 × 768 and shown. The first frames (the background and
// every glass pane made for the first time) come before anything is measured, as they do at
// start-up while the file is still being read.
struct ViewerWindow {
  QTemporaryDir dir;
  config::Configuration config;
  std::shared_ptr<collection::AlbumCollectionDomain> domain =
      collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  QMainWindow window;

  ViewerWindow() {
    config = config::Load(dir.filePath("config.toml").toStdString()).Config;
    app::BuildWindowContent(window, config, domain);
    window.resize(1280, 768);
    window.show();
    core::WaitOnUiUntil([] { return false; }, 500);
  }

  // The first visible widget of type T, or null.
  template <typename T>
  T* shown() const {
    for (T* widget : window.findChildren<T*>()) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  QScrollBar* gridBar() const {
    auto* grid = shown<views::ArtistTileGrid>();
    for (QWidget* up = grid ? grid->parentWidget() : nullptr; up != nullptr; up = up->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) return scroll->verticalScrollBar();
    }
    return nullptr;
  }
  // Whether the grid shows artists, each cell in view with its name and picture.
  bool gridFilled() const {
    auto* grid = shown<views::ArtistTileGrid>();
    return grid != nullptr && !grid->Artists().empty() && grid->ViewFilled() && !grid->MakingTiles();
  }
};

}  // namespace mirolt::bench
