#include "album_collection/album_filter.h"
#include "album_collection/dr_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace mirolt::collection {
namespace {

// One set of bands for badges, legends, chips and the filter.
TEST(DrScale, TheBandsTable) {
  struct Row {
    DRBand id;
    int lowest;
    int highest;
    const char* chip;
    const char* range;
    const char* key;
    int colourValue;
  };
  const Row rows[] = {
      {DRBand::Compressed, std::numeric_limits<int8_t>::min(), 8, "\u2264 8", "8 or less", "compressed", 8},
      {DRBand::Moderate, 9, 10, "9\u201310", "9\u201310", "moderate", 9},
      {DRBand::Dynamic, 11, 13, "11\u201313", "11\u201313", "dynamic", 11},
      {DRBand::VeryDynamic, 14, std::numeric_limits<int8_t>::max(), "\u2265 14", "14 or more", "very-dynamic", 14},
  };
  ASSERT_EQ(DrBands().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const DrBand& band = DrBands()[i];
    SCOPED_TRACE(row.key);
    EXPECT_EQ(band.Id, row.id);
    EXPECT_EQ(band.Lowest, row.lowest);
    EXPECT_EQ(band.Highest, row.highest);
    EXPECT_EQ(DrChipText(band), row.chip);
    EXPECT_EQ(DrRangeText(band), row.range);
    EXPECT_EQ(band.Key, row.key);
    EXPECT_EQ(DrColourValue(band), row.colourValue);
    EXPECT_EQ(&DrBandFor(row.id), &band);
    EXPECT_EQ(DrBandOf(static_cast<int8_t>(row.colourValue)).Id, row.id);
    EXPECT_EQ(DrBandsFromKey(row.key), std::vector<DRBand>{row.id});
  }
  // Every value has exactly one band, the bands in order without gaps.
  for (int v = std::numeric_limits<int8_t>::min(); v <= std::numeric_limits<int8_t>::max(); ++v) {
    const DrBand& band = DrBandOf(static_cast<int8_t>(v));
    EXPECT_LE(band.Lowest, v);
    EXPECT_GE(band.Highest, v);
  }
}

// The filter files an album where its badge's colour puts it: DR 8 is compressed.
TEST(DrScale, TheFilterUsesTheBadgesBands) {
  const std::pair<int, DRBand> edges[] = {{0, DRBand::Compressed},  {7, DRBand::Compressed}, {8, DRBand::Compressed},
                                          {9, DRBand::Moderate},    {10, DRBand::Moderate},  {11, DRBand::Dynamic},
                                          {13, DRBand::Dynamic},    {14, DRBand::VeryDynamic}, {20, DRBand::VeryDynamic}};
  for (auto [dr, band] : edges) {
    api::Album album;
    album.AverageDR = static_cast<int8_t>(dr);
    for (const DrBand& chip : DrBands()) {
      const AlbumFilter filter{.Bands = {chip.Id}, .Sources = {}};
      EXPECT_EQ(filter.Passes(album), chip.Id == band) << dr << " " << chip.Key;
    }
  }
}

// Words the configuration file may hold: today's keys, the earlier three chips' words read into
// the bands that hold most of their range, and nothing for anything else.
TEST(DrScale, ConfigurationWordsOldAndNew) {
  const std::pair<const char*, std::vector<DRBand>> cases[] = {
      {"low", {DRBand::Compressed}},
      {"middle", {DRBand::Moderate, DRBand::Dynamic}},
      {"high", {DRBand::VeryDynamic}},
      {"moderate", {DRBand::Moderate}},
      {"Moderate", {}},
      {"huge", {}},
      {"", {}},
  };
  for (const auto& [key, bands] : cases) EXPECT_EQ(DrBandsFromKey(key), bands) << key;
}

}  // namespace
}  // namespace mirolt::collection
