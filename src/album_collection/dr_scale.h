#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// The figure the service stores for an album minimum or maximum that the meter's report does not
// give. A measured track or album is never below 1.
inline constexpr int8_t kDrUnmeasured = 0;

// The bands of dynamic-range values that read the same way, from the most compressed to the most
// dynamic. The badges colour by them, the legends explain them, and the filter's chips choose
// albums by them: DrBands() is the one place their limits are written.
enum class DRBand : uint8_t { Compressed, Moderate, Dynamic, VeryDynamic };

// One band. `Lowest` and `Highest` are both included; the outer bands are open towards the ends
// of the scale.
struct DrBand {
  DRBand Id;
  int8_t Lowest;
  int8_t Highest;
  std::string_view Key;      // the band's word in the configuration file: "moderate"
  std::string_view Meaning;  // "dynamic: little or no compression"
};

// The bands in order, covering every int8 value.
std::span<const DrBand> DrBands();
const DrBand& DrBandOf(int8_t value);
const DrBand& DrBandFor(DRBand id);

// "8 or less", "9–10", "11–13", "14 or more".
std::string DrRangeText(const DrBand& band);
// The band on a chip: "≤ 8", "9–10", "11–13", "≥ 14".
std::string DrChipText(const DrBand& band);
// A DR value inside the band whose badge colour stands for the band.
int8_t DrColourValue(const DrBand& band);

// The bands a word of the configuration file names: a band's own key, or one of the words the
// filter's earlier three chips wrote ("low" for ≤ 7, "middle" for 8–13, "high" for ≥ 14), read
// as the bands that now hold most of that range ("low" ≤ 8, "middle" 9–10 and 11–13, "high"
// ≥ 14). Nothing for any other word.
std::vector<DRBand> DrBandsFromKey(std::string_view key);

// What a figure means, for a badge's tooltip: "DR 12 — dynamic: little or no compression", or
// "DR not measured" for kDrUnmeasured.
std::string DrDescription(int8_t value);

}  // namespace mirolt::collection
