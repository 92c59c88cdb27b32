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
    DrBand{kLowest, 8, "compressed: loud, heavy limiting"},
    DrBand{9, 10, "moderate: noticeable compression"},
    DrBand{11, 13, "dynamic: little or no compression"},
    DrBand{14, kHighest, "very dynamic: no compression to speak of"},
};

}  // namespace

std::span<const DrBand> DrBands() { return kBands; }

const DrBand& DrBandOf(int8_t value) {
  for (const DrBand& band : kBands) {
    if (value <= band.Highest) return band;
  }
  return kBands.back();
}

std::string DrRangeText(const DrBand& band) {
  if (band.Lowest == kLowest) return fmt::format("{} or less", band.Highest);
  if (band.Highest == kHighest) return fmt::format("{} or more", band.Lowest);
  return fmt::format("{}\u2013{}", band.Lowest, band.Highest);
}

std::string DrDescription(int8_t value) {
  if (value == kDrUnmeasured) return "DR not measured";
  return fmt::format("DR {} \u2014 {}", value, DrBandOf(value).Meaning);
}

}  // namespace mirolt::collection
