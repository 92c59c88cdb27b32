#include "statistics/shown_statistics.h"

#include "core/dispatch.h"

#include <algorithm>
#include <utility>

namespace mirolt::statistics {
namespace {

// How many filters' figures are kept for the current collection: enough for a user switching a
// few chips back and forth, each set being at most a few hundred kilobytes.
constexpr size_t kKeptFilters = 8;

// The figures of the collection asked about last, per filter, the most recently used last. Only
// the UI thread reads or writes them; the collection map they belong to is held weakly, so a
// replaced collection is never answered.
struct Kept {
  std::weak_ptr<const collection::CollectionMap> collection;
  std::vector<std::pair<collection::AlbumFilter, ShownStatisticsPtr>> byFilter;

  ShownStatisticsPtr Find(const std::shared_ptr<const collection::CollectionMap>& map,
                          const collection::AlbumFilter& filter) {
    if (collection.lock() != map) return nullptr;
    const auto at = std::find_if(byFilter.begin(), byFilter.end(), [&](const auto& entry) { return entry.first == filter; });
    if (at == byFilter.end()) return nullptr;
    std::rotate(at, at + 1, byFilter.end());
    return byFilter.back().second;
  }

  void Keep(const std::shared_ptr<const collection::CollectionMap>& map, const collection::AlbumFilter& filter,
            ShownStatisticsPtr figures) {
    if (collection.lock() != map) {
      collection = map;
      byFilter.clear();
    }
    std::erase_if(byFilter, [&](const auto& entry) { return entry.first == filter; });
    if (byFilter.size() == kKeptFilters) byFilter.erase(byFilter.begin());
    byFilter.emplace_back(filter, std::move(figures));
  }
};

Kept& kept() {
  static Kept entry;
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
  if (ShownStatisticsPtr figures = kept().Find(collection, filter)) {
    ready(std::move(figures));
    return;
  }
  core::RunOnPool([collection, filter, ready = std::move(ready)] {
    auto shown = std::make_shared<ShownStatistics>();
    shown->Albums = ShownAlbums(*collection, filter);
    shown->Figures = ComputeStatistics(shown->Albums);
    core::RunOnUi([collection, filter, ready, shown = ShownStatisticsPtr(std::move(shown))] {
      kept().Keep(collection, filter, shown);
      ready(shown);
    });
  });
}

}  // namespace mirolt::statistics
