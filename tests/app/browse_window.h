#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "ui/sidebar/tabs_container.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>
#include <string>

class QLineEdit;

namespace mirolt::views {
class CollectionBrowser;
class StatisticsPage;
}  // namespace mirolt::views

namespace mirolt::app {

api::AlbumPtr BrowseAlbum(const std::string& id, const std::string& artist, const std::string& title, int dr);

// Lets pending events and layouts run.
void Settle();

// What a test window is built from: a configuration in a folder of its own, a domain still
// loading, the records to load and the window with its pages.
struct WindowWorld {
  QTemporaryDir dir;
  config::Configuration cfg = config::Load(dir.filePath("config.toml").toStdString()).Config;
  std::shared_ptr<collection::AlbumCollectionDomain> domain =
      collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  api::AlbumList albums;
  QMainWindow window;
  sidebar::TabsContainer* pages = nullptr;
};

// The window as the viewer builds it, with a loaded collection of three artists: two loud
// albums (DR 5 and 6), two middling ones and one open one (DR 15).
struct BrowseWindow : WindowWorld {
  explicit BrowseWindow(config::BrowseSettings remembered = {});

  views::CollectionBrowser* browser() const;
  QLineEdit* entry() const;
  // Types `text` into the search field and waits for its results: the search index is made on
  // the background pool and may come after the first key.
  void typeSearch(const QString& text);
  // The statistics page once its figures are on it.
  views::StatisticsPage* openStatistics();
};

}  // namespace mirolt::app
