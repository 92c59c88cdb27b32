#pragma once

#include "album_collection/album_collection_domain.h"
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

// The albums of the collection that the figures cover. Every album today: this is the one place
// where a filter of the shown albums narrows the statistics and the export too.
std::vector<api::AlbumPtr> ShownAlbums(const collection::CollectionMap& collection);

// Hands the figures of the domain's current collection to `ready` on the UI thread. They are
// worked out once per collection on a background task and kept: a later request for the same
// collection is answered at once, before this returns. Call on the UI thread.
void RequestStatistics(const collection::AlbumCollectionDomain& domain,
                       std::function<void(ShownStatisticsPtr)> ready);

}  // namespace mirolt::statistics
