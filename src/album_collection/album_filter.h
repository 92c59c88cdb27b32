#pragma once

#include "model/api/album.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// The three ranges of average DR the filter offers, as the badges colour them: loud (7 and
// below), middling (8 to 13) and open (14 and above).
enum class DRBand : uint8_t { Low, Middle, High };
inline constexpr DRBand kDRBands[] = {DRBand::Low, DRBand::Middle, DRBand::High};

DRBand BandOf(int8_t averageDR);
// The band's label: "≤ 7", "8–13", "≥ 14".
std::string BandLabel(DRBand band);
// The band's word in the configuration file ("low", "middle", "high"), and back.
std::string_view BandKey(DRBand band);
std::optional<DRBand> BandFromKey(std::string_view key);
// A DR value inside the band, for giving its chip the badge colour of the band.
int8_t BandColourValue(DRBand band);

// Which albums are shown. Empty sets let everything through; otherwise an album is shown when
// its average DR lies in one of the chosen bands and its source (by display name, "CD",
// "Download", …) is one of the chosen sources.
struct AlbumFilter {
  std::vector<DRBand> Bands;          // ascending, no repeats
  std::vector<std::string> Sources;   // display names, sorted, no repeats

  bool Active() const { return !Bands.empty() || !Sources.empty(); }
  bool Passes(const api::Album& album) const;
  bool HasBand(DRBand band) const;
  bool HasSource(const std::string& source) const;

  // The filter with `band` (or `source`) switched on or off, keeping the sets ordered.
  AlbumFilter WithBandToggled(DRBand band) const;
  AlbumFilter WithSourceToggled(const std::string& source) const;

  bool operator==(const AlbumFilter&) const = default;
};

// The filter in words for a line of text: the bands, then the sources, each set joined by "or"
// ("DR ≤ 7 or ≥ 14 · CD or SACD"); empty when the filter lets everything through.
std::string FilterSummary(const AlbumFilter& filter);

// The display names of the sources of `albums`, in the order of the service's source list
// ("CD", "SHM-CD", "SACD", "DVD-Audio", "Blu-ray", "Download", then "Unknown").
std::vector<std::string> SourcesOf(const std::vector<api::AlbumPtr>& albums);

}  // namespace mirolt::collection
