/*
 * Checks what ComputeStatistics works out from a list of albums: totals, a histogram by DR,
 * figures by year and two ranked lists. Several tests share one hand-made collection and compare
 * whole lists, so order and length are checked as well as values. Others build their own albums to
 * reach the grouping of years, the length limit of the ranked lists and input with nothing to
 * measure. Quantile, the interpolation between sorted values, is also tested by itself.
 */
#include "statistics/collection_statistics.h"

#include "statistics/albums.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace mirolt::statistics {
namespace {

using test::MakeAlbum;
using test::TitlesOf;

// Ten albums whose figures are worked out by hand below. 1980 has four albums (an even count),
// 1995 three (odd), 2003 one; "Nine" has no year and "Ten" no measurement.
std::vector<api::AlbumPtr> handMadeCollection() {
  return {
      MakeAlbum("A", "One", 1980, 12, "CDROM", 3),   MakeAlbum("A", "Two", 1980, 8, "SACD", 2),
      MakeAlbum("A", "Three", 1980, 10, "CDROM", 1), MakeAlbum("A", "Four", 1980, 14),
      MakeAlbum("B", "Five", 1995, 6, "DOWNLOAD", 4), MakeAlbum("B", "Six", 1995, 7),
      MakeAlbum("B", "Seven", 1995, 11),             MakeAlbum("C", "Eight", 2003, 6, "cdrom"),
      MakeAlbum("C", "Nine", 0, 9),                  MakeAlbum("C", "Ten", 2010, 0),
  };
}

TEST(CollectionStatistics, TotalsCountArtistsAlbumsTracksAndSources) {
  const CollectionTotals totals = ComputeStatistics(handMadeCollection()).Totals;
  EXPECT_EQ(totals.Artists, 3u);
  EXPECT_EQ(totals.Albums, 10u);
  // 3 + 2 + 1 + 4 from "One", "Two", "Three" and "Five"; the other albums are made without tracks.
  EXPECT_EQ(totals.Tracks, 10u);
  // An album with DR 0 is unmeasured but still one of the ten albums counted above.
  EXPECT_EQ(totals.Unmeasured, 1u);
  std::vector<std::pair<std::string, size_t>> sources;
  for (const SourceCount& s : totals.PerSource) sources.emplace_back(s.Source, s.Albums);
  // "CDROM" is shown as "CD", but the match is by exact case: the lower-case "cdrom" of "Eight"
  // stays a source of its own. The largest count comes first, and equal counts follow in byte
  // order, capitals before small letters.
  const std::vector<std::pair<std::string, size_t>> expected{
      {"CD", 7}, {"Download", 1}, {"SACD", 1}, {"cdrom", 1}};
  EXPECT_EQ(sources, expected);
}

TEST(CollectionStatistics, HistogramHasOneBarPerValueFromLowestToHighest) {
  const auto histogram = ComputeStatistics(handMadeCollection()).Histogram;
  // DR 13 has no album but keeps an empty bar, so the axis has no gap. "Nine" is here although it
  // has no year, while "Ten" with DR 0 is left out; otherwise the bars would start at 0.
  const std::vector<std::pair<int, std::vector<std::string>>> expected{
      {6, {"Five", "Eight"}}, {7, {"Six"}},   {8, {"Two"}}, {9, {"Nine"}}, {10, {"Three"}},
      {11, {"Seven"}},        {12, {"One"}}, {13, {}},     {14, {"Four"}}};
  // A wrong length must end the test here, since the loop indexes both lists by the same i.
  ASSERT_EQ(histogram.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(histogram[i].DR, expected[i].first);
    EXPECT_EQ(TitlesOf(histogram[i].Albums), expected[i].second) << "DR " << expected[i].first;
  }
}

TEST(CollectionStatistics, YearsGiveMedianAndQuartilesAndMarkSparseYears) {
  const auto years = ComputeStatistics(handMadeCollection()).Years;
  struct Expected {
    int64_t year;
    size_t albums;
    double lower, median, upper;
    int lowest, highest;
    bool sparse;
  };
  // A quartile lies at position p * (n - 1) of the sorted figures. For 1980 the lower one is at
  // 0.25 * 3 = 0.75, so 8 + 0.75 * 2 = 9.5, and the upper at 2.25, so 12 + 0.25 * 2 = 12.5. Three
  // albums are enough for a year not to be sparse. "Nine" (year 0) and "Ten" (DR 0) give no row,
  // not even an empty one for 2010.
  const std::vector<Expected> expected{
      {1980, 4, 9.5, 11, 12.5, 8, 14, false},  // 8 10 12 14
      {1995, 3, 6.5, 7, 9, 6, 11, false},      // 6 7 11
      {2003, 1, 6, 6, 6, 6, 6, true},          // a single album
  };
  ASSERT_EQ(years.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].year);
    EXPECT_EQ(years[i].Year, expected[i].year);
    EXPECT_EQ(years[i].Albums, expected[i].albums);
    EXPECT_DOUBLE_EQ(years[i].LowerQuartile, expected[i].lower);
    EXPECT_DOUBLE_EQ(years[i].Median, expected[i].median);
    EXPECT_DOUBLE_EQ(years[i].UpperQuartile, expected[i].upper);
    EXPECT_EQ(years[i].Lowest, expected[i].lowest);
    EXPECT_EQ(years[i].Highest, expected[i].highest);
    EXPECT_EQ(years[i].Sparse, expected[i].sparse);
  }
}

// A small collection, one album a year, is grouped into the narrowest span of years at which
// most groups have albums enough for their figures; a collection with enough per year is not.
TEST(CollectionStatistics, SmallCollectionsAreGroupedIntoSpansOfYears) {
  // Twelve years with one album each would all be sparse. In spans of five, starting at multiples
  // of five, the groups hold 5, 5 and 2 albums: the last is still sparse, but two out of three
  // have enough.
  std::vector<api::AlbumPtr> oneAYear;
  for (int year = 1990; year <= 2001; ++year) oneAYear.push_back(MakeAlbum("A", std::to_string(year), year, 10));
  const auto spans = ComputeStatistics(oneAYear).Years;
  ASSERT_EQ(spans.size(), 3u);
  const std::vector<std::tuple<int64_t, size_t, bool, std::string>> expected{
      {1990, 5, false, "1990\u201394"}, {1995, 5, false, "1995\u201399"}, {2000, 2, true, "2000\u201304"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [year, albums, sparse, label] = expected[i];
    EXPECT_EQ(spans[i].Year, year);
    EXPECT_EQ(spans[i].Span, 5);
    EXPECT_EQ(spans[i].Albums, albums);
    EXPECT_EQ(spans[i].Sparse, sparse);
    EXPECT_EQ(YearFiguresLabel(spans[i]), label);
  }

  // Scattered over more than a century: decades, named as such.
  const std::vector<api::AlbumPtr> scattered{MakeAlbum("A", "a", 1899, 9), MakeAlbum("A", "b", 1950, 9),
                                             MakeAlbum("A", "c", 2003, 9)};
  // No span up to ten years puts two of these albums together, so every group stays sparse and the
  // width ends at ten. 1899 falls in the decade starting in 1890, and decades without albums get
  // no row: three rows, not the twelve from the 1890s to the 2000s.
  const auto decades = ComputeStatistics(scattered).Years;
  ASSERT_EQ(decades.size(), 3u);
  EXPECT_EQ(YearFiguresLabel(decades[0]), "1890s");
  EXPECT_EQ(decades[2].Span, 10);

  // Two of its three years, 1980 and 1995, have enough albums already, so single years are kept
  // and the label is the bare year.
  for (const YearFigures& year : ComputeStatistics(handMadeCollection()).Years) {
    EXPECT_EQ(year.Span, 1);
    EXPECT_EQ(YearFiguresLabel(year), std::to_string(year.Year));
  }
}

TEST(CollectionStatistics, QuantileInterpolatesBetweenRanks) {
  struct Case {
    std::vector<int> sorted;
    double p, expected;
  };
  // An empty list gives 0 and a single value answers for any p tried. {1, 2} at 0.25 gives 1 +
  // 0.25 * 1 = 1.25. With p = 1 the position is the last element itself, so the interpolation must
  // not reach for a neighbour beyond it.
  const std::vector<Case> cases{
      {{}, 0.5, 0},       {{5}, 0.25, 5},          {{5}, 0.75, 5},         {{1, 2}, 0.5, 1.5},
      {{1, 2}, 0.25, 1.25}, {{1, 2, 3, 4, 5}, 0.25, 2}, {{1, 2, 3, 4, 5}, 0.5, 3},
      {{1, 2, 3, 4, 5}, 0.75, 4}, {{3, 3, 9, 20}, 0, 3}, {{3, 3, 9, 20}, 1, 20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Quantile(c.sorted, c.p), c.expected) << c.p;
}

TEST(CollectionStatistics, RankedListsHoldTenMeasuredAlbumsWithTiesInNameOrder) {
  auto small = ComputeStatistics(handMadeCollection());
  // "Five" and "Eight" both have DR 6 and keep the same order in both lists, so one list is not
  // simply the other reversed. The artist decides before the title: B comes before C, although
  // "Eight" sorts before "Five". "Nine" is ranked without a year; "Ten" is not ranked, having no
  // measurement.
  EXPECT_EQ(TitlesOf(small.MostDynamic),
            (std::vector<std::string>{"Four", "One", "Seven", "Three", "Nine", "Two", "Six", "Five", "Eight"}));
  EXPECT_EQ(TitlesOf(small.LeastDynamic),
            (std::vector<std::string>{"Five", "Eight", "Six", "Two", "Nine", "Three", "Seven", "One", "Four"}));

  std::vector<api::AlbumPtr> twelve;
  for (int dr = 12; dr >= 1; --dr) twelve.push_back(MakeAlbum("X", "DR" + std::to_string(dr), 2000, dr));
  auto large = ComputeStatistics(twelve);
  // Twelve measured albums exceed the limit, so each list drops two from its far end: 12 down to
  // 3, and 1 up to 10.
  EXPECT_EQ(large.MostDynamic.size(), kRankedAlbums);
  EXPECT_EQ(large.MostDynamic.front()->AverageDR, 12);
  EXPECT_EQ(large.MostDynamic.back()->AverageDR, 3);
  EXPECT_EQ(large.LeastDynamic.size(), kRankedAlbums);
  EXPECT_EQ(large.LeastDynamic.front()->AverageDR, 1);
  EXPECT_EQ(large.LeastDynamic.back()->AverageDR, 10);
}

TEST(CollectionStatistics, EmptyOrUnmeasuredCollectionHasNoDRFigures) {
  for (const auto& albums : {std::vector<api::AlbumPtr>{},
                             std::vector<api::AlbumPtr>{MakeAlbum("A", "X", 1990, 0)}}) {
    const auto stats = ComputeStatistics(albums);
    // The unmeasured album still counts in the totals; only the figures built on DR stay empty.
    EXPECT_EQ(stats.Totals.Albums, albums.size());
    EXPECT_TRUE(stats.Histogram.empty());
    EXPECT_TRUE(stats.Years.empty());
    EXPECT_TRUE(stats.MostDynamic.empty());
    EXPECT_TRUE(stats.LeastDynamic.empty());
  }
}

}  // namespace
}  // namespace mirolt::statistics
