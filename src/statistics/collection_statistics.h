#pragma once

#include "model/api/album.h"
#include "statistics/release_groups.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mirolt::statistics {

// Albums whose average DR is 0 have not been measured: they count in the totals but in no DR
// figure. Years of 0 or less are unknown and left out of the figures by year.

// A year with fewer albums than this is marked sparse: its figures rest on too few albums.
constexpr size_t kSparseYearAlbums = 3;
// The spans of years the figures by year may group, narrowest first. A collection too small for
// single years to carry figures is grouped in the narrowest span at which at least half of the
// groups are not sparse (decades when none is).
inline constexpr int64_t kYearSpans[] = {1, 2, 5, 10};
// How many albums the most and least dynamic lists and the release comparison hold.
constexpr size_t kRankedAlbums = 10;

struct SourceCount {
  std::string Source;  // the display name (SourceFriendly)
  size_t Albums = 0;
};

struct CollectionTotals {
  size_t Artists = 0;
  size_t Albums = 0;
  size_t Tracks = 0;
  size_t Unmeasured = 0;                // albums without an average DR
  std::vector<SourceCount> PerSource;  // the most albums first, then by name
};

// One bar of the histogram of average DR.
struct DRBar {
  int DR = 0;
  std::vector<api::AlbumPtr> Albums;  // by artist, then title
};

// The average DR of the albums of one release year, or of a span of years.
struct YearFigures {
  int64_t Year = 0;  // the first year of the span
  int64_t Span = 1;  // how many years the figures cover: one, or a span of kYearSpans
  size_t Albums = 0;
  double Median = 0;
  double LowerQuartile = 0;  // 25th percentile
  double UpperQuartile = 0;  // 75th percentile
  int Lowest = 0;
  int Highest = 0;
  bool Sparse = false;  // fewer than kSparseYearAlbums albums
};

// "1997" for one year, "1990–94" for a span within a decade, "1990s" for a decade.
std::string YearFiguresLabel(const YearFigures& figures);

struct CollectionStatistics {
  CollectionTotals Totals;
  // One bar per DR value from the lowest to the highest measured one; values between that no
  // album has get an empty bar, so the bars stand on an even scale.
  std::vector<DRBar> Histogram;
  std::vector<YearFigures> Years;  // years (or spans of years) with measured albums, oldest first
  std::vector<api::AlbumPtr> MostDynamic;   // highest average DR first
  std::vector<api::AlbumPtr> LeastDynamic;  // lowest average DR first
  std::vector<ReleaseSpread> ReleaseSpreads;
};

// The p-th quantile (0…1) of sorted values, interpolated linearly between the two nearest ranks
// as spreadsheet programs do (QUARTILE.INC): the median of an even count is the mean of the two
// middle values. 0 for no values.
double Quantile(std::span<const int> sorted, double p);

// Every figure of the statistics page for these albums (artists are told apart by exact name).
CollectionStatistics ComputeStatistics(std::span<const api::AlbumPtr> albums);

}  // namespace mirolt::statistics
