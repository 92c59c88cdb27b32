/*
 * Turns a list of albums into the figures of the statistics page. ComputeStatistics counts the
 * totals over the whole list, then copies the measured albums into one vector that feeds the
 * histogram, the figures by year and both rankings. The order of that vector matters: it is sorted
 * by artist and title first, and the histogram bars and the stable ranking sorts rely on it.
 */
#include "statistics/collection_statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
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
  // Holds views of the albums' own Artist strings, which stay valid because the albums outlive
  // this call.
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
  // The map yields sources by name and the stable sort keeps that order for equal counts: A 3, B
  // 5, C 3 becomes B, A, C.
  std::ranges::stable_sort(totals.PerSource, std::ranges::greater{}, &SourceCount::Albums);
  return totals;
}

std::vector<DRBar> histogramOf(const std::vector<api::AlbumPtr>& measuredAlbums) {
  // minmax must not be given an empty range, so this return has to come first.
  if (measuredAlbums.empty()) return {};
  const auto [lowest, highest] = std::ranges::minmax(measuredAlbums, {}, &api::Album::AverageDR);
  std::vector<DRBar> bars;
  // One bar per value makes a bar's index its DR minus the lowest: for DR 8 to 11 there are four
  // bars, and DR 11 is at index 3.
  for (int dr = lowest->AverageDR; dr <= highest->AverageDR; ++dr) bars.push_back({dr, {}});
  for (const api::AlbumPtr& album : measuredAlbums) {
    bars[static_cast<size_t>(album->AverageDR - lowest->AverageDR)].Albums.push_back(album);
  }
  return bars;
}

// The albums' DR values by the first year of their span.
std::map<int64_t, std::vector<int>> groupedBySpan(const std::vector<api::AlbumPtr>& measuredAlbums, int64_t span) {
  std::map<int64_t, std::vector<int>> groups;
  for (const api::AlbumPtr& album : measuredAlbums) {
    // Integer division rounds down to the start of the span: 1997 with a span of 5 gives 399 * 5 =
    // 1995.
    if (album->ReleaseYear > 0) groups[album->ReleaseYear / span * span].push_back(album->AverageDR);
  }
  return groups;
}

std::vector<YearFigures> yearsOf(const std::vector<api::AlbumPtr>& measuredAlbums) {
  int64_t span = kYearSpans[0];
  std::map<int64_t, std::vector<int>> groups;
  for (int64_t candidate : kYearSpans) {
    span = candidate;
    groups = groupedBySpan(measuredAlbums, span);
    const auto dense = std::ranges::count_if(groups, [](const auto& group) {
      return group.second.size() >= kSparseYearAlbums;
    });
    // Doubling the count avoids a rounded half: of 5 groups, 2 dense ones (4 < 5) move on to the
    // next span, 3 (6 >= 5) stop here. With no groups the first span is kept; if no span passes,
    // the last one stays in effect.
    if (2 * static_cast<size_t>(dense) >= groups.size()) break;
  }
  std::vector<YearFigures> years;
  for (auto& [year, figures] : groups) {
    // Quantile, front and back all need ascending values; a group is never empty, as it is created
    // by its first album.
    std::ranges::sort(figures);
    years.push_back({.Year = year,
                     .Span = span,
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

std::string YearFiguresLabel(const YearFigures& figures) {
  if (figures.Span <= 1) return std::to_string(figures.Year);
  if (figures.Span == 10 && figures.Year % 10 == 0) return std::to_string(figures.Year) + "s";
  // Spans divide a century, so a span ends in the century it starts in: its end is written with
  // its last two digits.
  const int64_t end = (figures.Year + figures.Span - 1) % 100;
  // The zero keeps two digits: 2005 with a span of 5 ends in 2009, so 9 is written as 09.
  return std::to_string(figures.Year) + "\u2013" + (end < 10 ? "0" : "") + std::to_string(end);
}

double Quantile(std::span<const int> sorted, double p) {
  if (sorted.empty()) return 0;
  const double rank = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(rank));
  // At p = 1 the rank is the last index, so the upper neighbour is held inside the span. For 8,
  // 10, 11, 14 and p = 0.25 the rank is 0.75, giving 8 + 0.75 * 2 = 9.5.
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
  // Equal figures are still in name order after the descending sort, so this stable sort keeps
  // them so; reversing the list instead would turn their names around.
  std::ranges::stable_sort(ranked, std::ranges::less{}, &api::Album::AverageDR);
  stats.LeastDynamic.assign(ranked.begin(), ranked.begin() + static_cast<ptrdiff_t>(listed));

  stats.ReleaseSpreads = WidestReleaseSpreads(albums, kRankedAlbums);
  return stats;
}

}  // namespace mirolt::statistics
