#pragma once

#include "album_collection/dr_scale.h"
#include "model/api/album.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// The filter's chips are the DR bands of dr_scale.h: an album passes a band by its average DR.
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
// ("DR ≤ 8 or ≥ 14 · CD or SACD"); empty when the filter lets everything through.
std::string FilterSummary(const AlbumFilter& filter);

// The display names of the sources of `albums`, each once: those the viewer knows in the
// order of the service's source list ("CD", "SHM-CD", "SACD", "DVD-Audio", "Blu-ray",
// "Download"), then the others as written, by name ("VINYL"), then "Unknown" (no source).
std::vector<std::string> SourcesOf(const std::vector<api::AlbumPtr>& albums);

}  // namespace mirolt::collection
