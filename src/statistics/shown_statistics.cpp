#include "statistics/shown_statistics.h"

#include "core/dispatch.h"

namespace mirolt::statistics {
namespace {

// The figures of the last collection asked about. Only the UI thread reads or writes it; the
// collection map it belongs to is held weakly, so a replaced collection is never answered.
struct Cached {
  std::weak_ptr<const collection::CollectionMap> collection;
  collection::AlbumFilter filter;
  ShownStatisticsPtr figures;
};

Cached& cached() {
  static Cached entry;
  return entry;
}

}  // namespace

std::vector<api::AlbumPtr> ShownAlbums(const collection::CollectionMap& collection,
                                       const collection::AlbumFilter& filter) {
  std::vector<api::AlbumPtr> albums;
  for (const std::string& artist : collection.Keys()) {
    const auto entry = collection.GetValue(artist);
    if (!entry || !*entry) continue;
    for (const api::AlbumPtr& album : (*entry)->Get()) {
      if (filter.Passes(*album)) albums.push_back(album);
    }
  }
  return albums;
}

void RequestStatistics(const collection::AlbumCollectionDomain& domain, const collection::AlbumFilter& filter,
                       std::function<void(ShownStatisticsPtr)> ready) {
  const std::shared_ptr<const collection::CollectionMap> collection = domain.Collection();
  if (cached().figures && cached().collection.lock() == collection && cached().filter == filter) {
    ready(cached().figures);
    return;
  }
  core::RunTask([collection, filter, ready = std::move(ready)] {
    auto shown = std::make_shared<ShownStatistics>();
    shown->Albums = ShownAlbums(*collection, filter);
    shown->Figures = ComputeStatistics(shown->Albums);
    core::RunOnUi([collection, filter, ready, shown = ShownStatisticsPtr(std::move(shown))] {
      cached() = {collection, filter, shown};
      ready(shown);
    });
  });
}

}  // namespace mirolt::statistics
