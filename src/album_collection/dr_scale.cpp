#include "album_collection/dr_scale.h"

#include <fmt/format.h>

#include <array>
#include <limits>

namespace mirolt::collection {
namespace {

constexpr int8_t kLowest = std::numeric_limits<int8_t>::min();
constexpr int8_t kHighest = std::numeric_limits<int8_t>::max();

// The same steps as the badge colours: red up to 8, orange and yellow at 9 and 10, yellow-green
// from 11 to 13, green from 14.
constexpr std::array kBands{
    DrBand{DRBand::Compressed, kLowest, 8, "compressed", "compressed: loud, heavy limiting"},
    DrBand{DRBand::Moderate, 9, 10, "moderate", "moderate: noticeable compression"},
    DrBand{DRBand::Dynamic, 11, 13, "dynamic", "dynamic: little or no compression"},
    DrBand{DRBand::VeryDynamic, 14, kHighest, "very-dynamic", "very dynamic: no compression to speak of"},
};

// The words of the earlier three-band filter and the bands each is read as.
struct LegacyKey {
  std::string_view key;
  std::vector<DRBand> bands;
};

const std::array<LegacyKey, 3>& legacyKeys() {
  static const std::array<LegacyKey, 3> keys{{
      {"low", {DRBand::Compressed}},
      {"middle", {DRBand::Moderate, DRBand::Dynamic}},
      {"high", {DRBand::VeryDynamic}},
  }};
  return keys;
}

// The band's limits in words: `orLess` and `orMore` name the open outer bands by their one limit,
// a band between gives both ("9–10").
std::string limitsText(const DrBand& band, fmt::format_string<int> orLess, fmt::format_string<int> orMore) {
  if (band.Lowest == kLowest) return fmt::format(orLess, int{band.Highest});
  if (band.Highest == kHighest) return fmt::format(orMore, int{band.Lowest});
  return fmt::format("{}\u2013{}", band.Lowest, band.Highest);
}

}  // namespace

std::span<const DrBand> DrBands() { return kBands; }

const DrBand& DrBandOf(int8_t value) {
  for (const DrBand& band : kBands) {
    if (value <= band.Highest) return band;
  }
  return kBands.back();
}

const DrBand& DrBandFor(DRBand id) {
  for (const DrBand& band : kBands) {
    if (band.Id == id) return band;
  }
  return kBands.front();
}

std::string DrRangeText(const DrBand& band) { return limitsText(band, "{} or less", "{} or more"); }

std::string DrChipText(const DrBand& band) { return limitsText(band, "\u2264 {}", "\u2265 {}"); }

int8_t DrColourValue(const DrBand& band) { return band.Lowest == kLowest ? band.Highest : band.Lowest; }

std::vector<DRBand> DrBandsFromKey(std::string_view key) {
  for (const DrBand& band : kBands) {
    if (band.Key == key) return {band.Id};
  }
  for (const LegacyKey& legacy : legacyKeys()) {
    if (legacy.key == key) return legacy.bands;
  }
  return {};
}

std::string DrDescription(int8_t value) {
  if (value == kDrUnmeasured) return "DR not measured";
  return fmt::format("DR {} \u2014 {}", value, DrBandOf(value).Meaning);
}

}  // namespace mirolt::collection
