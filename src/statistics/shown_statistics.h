#pragma once

#include "album_collection/album_collection_domain.h"
#include "album_collection/album_filter.h"
#include "statistics/collection_statistics.h"

#include <functional>
#include <memory>
#include <vector>

namespace mirolt::statistics {

// The albums the statistics page describes and their figures.
struct ShownStatistics {
  std::vector<api::AlbumPtr> Albums;  // artist by artist, in the collection's order
  CollectionStatistics Figures;
};
using ShownStatisticsPtr = std::shared_ptr<const ShownStatistics>;

// The albums of the collection that pass the browse filter: what the figures cover and the
// export writes.
std::vector<api::AlbumPtr> ShownAlbums(const collection::CollectionMap& collection,
                                       const collection::AlbumFilter& filter);

// Hands the figures of the domain's current collection under `filter` to `ready` on the UI
// thread. They are worked out on a background task and kept for the last few filters of the
// collection: a later request for the same collection and filter is answered at once, before
// this returns. Call on the UI thread.
void RequestStatistics(const collection::AlbumCollectionDomain& domain, const collection::AlbumFilter& filter,
                       std::function<void(ShownStatisticsPtr)> ready);

}  // namespace mirolt::statistics
