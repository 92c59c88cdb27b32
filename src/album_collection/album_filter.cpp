#include "album_collection/album_filter.h"

#include <algorithm>
#include <array>

namespace mirolt::collection {
namespace {

constexpr int8_t kLowBandTop = 7;
constexpr int8_t kHighBandBottom = 14;

// Display names in the order of the service's source list.
constexpr std::array<std::string_view, 7> kSourceOrder = {"CD", "SHM-CD", "SACD", "DVD-Audio",
                                                          "Blu-ray", "Download", "Unknown"};

size_t sourceRank(const std::string& name) {
  return static_cast<size_t>(std::find(kSourceOrder.begin(), kSourceOrder.end(), name) - kSourceOrder.begin());
}

template <typename T>
std::vector<T> toggled(std::vector<T> set, const T& value) {
  auto at = std::lower_bound(set.begin(), set.end(), value);
  if (at != set.end() && *at == value) {
    set.erase(at);
  } else {
    set.insert(at, value);
  }
  return set;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text.append(separator);
    text.append(part);
  }
  return text;
}

}  // namespace

DRBand BandOf(int8_t averageDR) {
  if (averageDR <= kLowBandTop) return DRBand::Low;
  if (averageDR >= kHighBandBottom) return DRBand::High;
  return DRBand::Middle;
}

std::string BandLabel(DRBand band) {
  switch (band) {
    case DRBand::Low: return "≤ 7";
    case DRBand::Middle: return "8–13";
    case DRBand::High: return "≥ 14";
  }
  return {};
}

std::string_view BandKey(DRBand band) {
  switch (band) {
    case DRBand::Low: return "low";
    case DRBand::Middle: return "middle";
    case DRBand::High: return "high";
  }
  return {};
}

std::optional<DRBand> BandFromKey(std::string_view key) {
  for (DRBand band : kDRBands) {
    if (BandKey(band) == key) return band;
  }
  return std::nullopt;
}

int8_t BandColourValue(DRBand band) {
  switch (band) {
    case DRBand::Low: return 6;
    case DRBand::Middle: return 10;
    case DRBand::High: return 14;
  }
  return 0;
}

bool AlbumFilter::HasBand(DRBand band) const { return std::binary_search(Bands.begin(), Bands.end(), band); }

bool AlbumFilter::HasSource(const std::string& source) const {
  return std::binary_search(Sources.begin(), Sources.end(), source);
}

bool AlbumFilter::Passes(const api::Album& album) const {
  if (!Bands.empty() && !HasBand(BandOf(album.AverageDR))) return false;
  return Sources.empty() || HasSource(album.SourceFriendly());
}

AlbumFilter AlbumFilter::WithBandToggled(DRBand band) const {
  AlbumFilter next = *this;
  next.Bands = toggled(Bands, band);
  return next;
}

AlbumFilter AlbumFilter::WithSourceToggled(const std::string& source) const {
  AlbumFilter next = *this;
  next.Sources = toggled(Sources, source);
  return next;
}

std::string FilterSummary(const AlbumFilter& filter) {
  std::vector<std::string> bands;
  for (DRBand band : filter.Bands) bands.push_back(BandLabel(band));
  std::vector<std::string> sets;
  if (!bands.empty()) sets.push_back("DR " + joined(bands, " or "));
  if (!filter.Sources.empty()) sets.push_back(joined(filter.Sources, " or "));
  return joined(sets, " · ");
}

std::vector<std::string> SourcesOf(const std::vector<api::AlbumPtr>& albums) {
  std::vector<std::string> names;
  for (const api::AlbumPtr& album : albums) {
    if (!album) continue;
    std::string name = album->SourceFriendly();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return sourceRank(a) < sourceRank(b); });
  return names;
}

}  // namespace mirolt::collection
