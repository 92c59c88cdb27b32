#include "statistics/shown_statistics.h"

#include "core/dispatch.h"

namespace mirolt::statistics {
namespace {

// The figures of the last collection asked about. Only the UI thread reads or writes it; the
// collection map it belongs to is held weakly, so a replaced collection is never answered.
struct Cached {
  std::weak_ptr<const collection::CollectionMap> collection;
  ShownStatisticsPtr figures;
};

Cached& cached() {
  static Cached entry;
  return entry;
}

}  // namespace

std::vector<api::AlbumPtr> ShownAlbums(const collection::CollectionMap& collection) {
  std::vector<api::AlbumPtr> albums;
  for (const std::string& artist : collection.Keys()) {
    const auto entry = collection.GetValue(artist);
    if (!entry || !*entry) continue;
    const std::vector<api::AlbumPtr> own = (*entry)->Get();
    albums.insert(albums.end(), own.begin(), own.end());
  }
  return albums;
}

void RequestStatistics(const collection::AlbumCollectionDomain& domain,
                       std::function<void(ShownStatisticsPtr)> ready) {
  const std::shared_ptr<const collection::CollectionMap> collection = domain.Collection();
  if (cached().figures && cached().collection.lock() == collection) {
    ready(cached().figures);
    return;
  }
  core::RunTask([collection, ready = std::move(ready)] {
    auto shown = std::make_shared<ShownStatistics>();
    shown->Albums = ShownAlbums(*collection);
    shown->Figures = ComputeStatistics(shown->Albums);
    core::RunOnUi([collection, ready, shown = ShownStatisticsPtr(std::move(shown))] {
      cached() = {collection, shown};
      ready(shown);
    });
  });
}

}  // namespace mirolt::statistics
