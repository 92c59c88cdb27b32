#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mirolt::collection {

// The figure the service stores for an album minimum or maximum that the meter's report does not
// give. A measured track or album is never below 1.
inline constexpr int8_t kDrUnmeasured = 0;

// A stretch of dynamic-range values that reads the same way. `Lowest` and `Highest` are both
// included; the outer bands are open towards the ends of the scale.
struct DrBand {
  int8_t Lowest;
  int8_t Highest;
  std::string_view Meaning;  // "dynamic: little or no compression"
};

// The bands from the most compressed to the most dynamic, covering every int8 value.
std::span<const DrBand> DrBands();
const DrBand& DrBandOf(int8_t value);

// "8 or less", "9–10", "11–13", "14 or more".
std::string DrRangeText(const DrBand& band);

// What a figure means, for a badge's tooltip: "DR 12 — dynamic: little or no compression", or
// "DR not measured" for kDrUnmeasured.
std::string DrDescription(int8_t value);

}  // namespace mirolt::collection
