#include "statistics/collection_statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>

namespace mirolt::statistics {
namespace {

bool measured(const api::AlbumPtr& album) { return album->AverageDR > 0; }

bool byArtistAndTitle(const api::AlbumPtr& a, const api::AlbumPtr& b) {
  return std::tie(a->Artist, a->Album, a->ReleaseYear) < std::tie(b->Artist, b->Album, b->ReleaseYear);
}

CollectionTotals totalsOf(std::span<const api::AlbumPtr> albums) {
  CollectionTotals totals;
  std::unordered_set<std::string_view> artists;
  std::map<std::string, size_t> perSource;
  for (const api::AlbumPtr& album : albums) {
    artists.insert(album->Artist);
    totals.Tracks += album->Tracks.size();
    if (!measured(album)) ++totals.Unmeasured;
    ++perSource[album->SourceFriendly()];
  }
  totals.Artists = artists.size();
  totals.Albums = albums.size();
  for (auto& [source, count] : perSource) totals.PerSource.push_back({source, count});
  std::ranges::stable_sort(totals.PerSource, std::ranges::greater{}, &SourceCount::Albums);
  return totals;
}

std::vector<DRBar> histogramOf(const std::vector<api::AlbumPtr>& measuredAlbums) {
  if (measuredAlbums.empty()) return {};
  const auto [lowest, highest] = std::ranges::minmax(measuredAlbums, {}, &api::Album::AverageDR);
  std::vector<DRBar> bars;
  for (int dr = lowest->AverageDR; dr <= highest->AverageDR; ++dr) bars.push_back({dr, {}});
  for (const api::AlbumPtr& album : measuredAlbums) {
    bars[static_cast<size_t>(album->AverageDR - lowest->AverageDR)].Albums.push_back(album);
  }
  return bars;
}

std::vector<YearFigures> yearsOf(const std::vector<api::AlbumPtr>& measuredAlbums) {
  std::map<int64_t, std::vector<int>> byYear;
  for (const api::AlbumPtr& album : measuredAlbums) {
    if (album->ReleaseYear > 0) byYear[album->ReleaseYear].push_back(album->AverageDR);
  }
  std::vector<YearFigures> years;
  for (auto& [year, figures] : byYear) {
    std::ranges::sort(figures);
    years.push_back({.Year = year,
                     .Albums = figures.size(),
                     .Median = Quantile(figures, 0.5),
                     .LowerQuartile = Quantile(figures, 0.25),
                     .UpperQuartile = Quantile(figures, 0.75),
                     .Lowest = figures.front(),
                     .Highest = figures.back(),
                     .Sparse = figures.size() < kSparseYearAlbums});
  }
  return years;
}

}  // namespace

double Quantile(std::span<const int> sorted, double p) {
  if (sorted.empty()) return 0;
  const double rank = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(rank));
  const size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = rank - static_cast<double>(below);
  return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

CollectionStatistics ComputeStatistics(std::span<const api::AlbumPtr> albums) {
  CollectionStatistics stats;
  stats.Totals = totalsOf(albums);

  std::vector<api::AlbumPtr> ranked;
  std::ranges::copy_if(albums, std::back_inserter(ranked), measured);
  std::ranges::sort(ranked, byArtistAndTitle);
  stats.Histogram = histogramOf(ranked);
  stats.Years = yearsOf(ranked);

  // Sorted by name first, a stable sort by DR keeps equal figures in name order.
  std::ranges::stable_sort(ranked, std::ranges::greater{}, &api::Album::AverageDR);
  const size_t listed = std::min(kRankedAlbums, ranked.size());
  stats.MostDynamic.assign(ranked.begin(), ranked.begin() + static_cast<ptrdiff_t>(listed));
  std::ranges::stable_sort(ranked, std::ranges::less{}, &api::Album::AverageDR);
  stats.LeastDynamic.assign(ranked.begin(), ranked.begin() + static_cast<ptrdiff_t>(listed));

  stats.ReleaseSpreads = WidestReleaseSpreads(albums, kRankedAlbums);
  return stats;
}

}  // namespace mirolt::statistics
