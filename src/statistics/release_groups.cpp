/*
 * Compares the releases of one album with each other. OtherReleases and WidestReleaseSpreads both
 * match by exact artist and normalised title, so a change to that key must be made in both.
 * BestMasterDR does no matching and expects releases that already belong together.
 */
#include "statistics/release_groups.h"

#include "statistics/release_titles.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace mirolt::statistics {
namespace {

bool measured(const api::AlbumPtr& album) { return album->AverageDR > 0; }

bool moreDynamic(const api::AlbumPtr& a, const api::AlbumPtr& b) {
  if (a->AverageDR != b->AverageDR) return a->AverageDR > b->AverageDR;
  return a->ReleaseYear < b->ReleaseYear;
}

}  // namespace

std::vector<api::AlbumPtr> OtherReleases(const api::Album& album,
                                         std::span<const api::AlbumPtr> candidates) {
  const std::string title = NormalizedTitle(album.Album);
  std::vector<api::AlbumPtr> others;
  for (const api::AlbumPtr& candidate : candidates) {
    // The album itself is recognised by address, so another object with equal fields still counts
    // as a release.
    if (candidate.get() == &album || candidate->Artist != album.Artist) continue;
    if (NormalizedTitle(candidate->Album) == title) others.push_back(candidate);
  }
  return others;
}

std::optional<int> BestMasterDR(std::span<const api::AlbumPtr> releases) {
  std::optional<int> lowest, highest;
  for (const api::AlbumPtr& release : releases) {
    if (!measured(release)) continue;
    const int dr = release->AverageDR;
    // The first measured release sets both bounds, through value_or.
    lowest = std::min(lowest.value_or(dr), dr);
    highest = std::max(highest.value_or(dr), dr);
  }
  // There is no best when nothing is measured or all figures agree, which includes a single
  // measured release: DR 9 and 12 give 12, 9 and 9 give none.
  if (!highest || *highest == *lowest) return std::nullopt;
  return highest;
}

std::vector<ReleaseSpread> WidestReleaseSpreads(std::span<const api::AlbumPtr> albums, size_t count) {
  // Keyed by artist, then normalised title: groups come out in artist and title order, which
  // settles ties of the spread.
  std::map<std::pair<std::string, std::string>, std::vector<api::AlbumPtr>> groups;
  for (const api::AlbumPtr& album : albums) {
    if (measured(album)) groups[{album->Artist, NormalizedTitle(album->Album)}].push_back(album);
  }
  std::vector<ReleaseSpread> spreads;
  for (auto& [key, releases] : groups) {
    if (releases.size() < 2) continue;
    std::ranges::stable_sort(releases, moreDynamic);
    // Sorted with the highest DR first, the ends give the spread: 14, 11, 8 gives 6. It is read
    // before the releases are moved away.
    const int spread = releases.front()->AverageDR - releases.back()->AverageDR;
    if (spread > 0) spreads.push_back({std::move(releases), spread});
  }
  std::ranges::stable_sort(spreads, std::ranges::greater{}, &ReleaseSpread::Spread);
  if (spreads.size() > count) spreads.resize(count);
  return spreads;
}

}  // namespace mirolt::statistics
