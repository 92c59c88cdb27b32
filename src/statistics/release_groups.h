#pragma once

#include "model/api/album.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace mirolt::statistics {

// Albums of one artist whose titles are equal once normalised (NormalizedTitle) are releases of
// one album: the same record in another edition, format or mastering.

// The other releases of `album` among `candidates` (typically its artist's albums), in their
// given order; the album itself is left out.
std::vector<api::AlbumPtr> OtherReleases(const api::Album& album,
                                         std::span<const api::AlbumPtr> candidates);

// The average DR that marks the best master among releases of one album: the highest measured
// figure. Nothing when no release is measured, or when every measured release has the same
// figure, since then no master is better than another.
std::optional<int> BestMasterDR(std::span<const api::AlbumPtr> releases);

// One album's releases, the most dynamic first, and how far their average DR lies apart.
struct ReleaseSpread {
  std::vector<api::AlbumPtr> Releases;
  int Spread = 0;  // highest minus lowest measured average DR
};

// The albums of the collection with at least two measured releases whose average DR differ,
// the widest difference first, at most `count` of them. Ties keep artist and title order.
std::vector<ReleaseSpread> WidestReleaseSpreads(std::span<const api::AlbumPtr> albums, size_t count);

}  // namespace mirolt::statistics
