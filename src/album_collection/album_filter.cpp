/*
 * Tests albums against the chosen bands and sources, switches single choices on and off, and lists
 * the sources that a set of albums offers. Both sets are sorted vectors without repeats: the
 * toggles insert at the sorted place, and the membership tests rely on that order for their binary
 * searches. A toggle works on a copy, so the filter it is called on stays as it was.
 */
#include "album_collection/album_filter.h"

#include <algorithm>
#include <array>

namespace mirolt::collection {
namespace {

// Display names in the order of the service's source list.
constexpr std::array<std::string_view, 6> kSourceOrder = {"CD", "SHM-CD", "SACD", "DVD-Audio", "Blu-ray", "Download"};
constexpr std::string_view kNoSource = "Unknown";

// Where a source's chip goes: the known sources in the service's order, then the others by
// name, then the albums without a source.
bool sourceBefore(const std::string& a, const std::string& b) {
  // With six known sources "SACD" ranks 2, an unlisted "VINYL" 6 and "Unknown" 7. Different names
  // share a rank only when both are unlisted, and then the names decide.
  auto rank = [](const std::string& name) {
    const auto known = std::find(kSourceOrder.begin(), kSourceOrder.end(), name);
    if (known != kSourceOrder.end()) return static_cast<size_t>(known - kSourceOrder.begin());
    return name == kNoSource ? kSourceOrder.size() + 1 : kSourceOrder.size();
  };
  const size_t rankA = rank(a), rankB = rank(b);
  return rankA != rankB ? rankA < rankB : a < b;
}

template <typename T>
std::vector<T> toggled(std::vector<T> set, const T& value) {
  // The search finds either the value itself or the one place where inserting it keeps the order,
  // so it serves both directions.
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

bool AlbumFilter::HasBand(DRBand band) const { return std::binary_search(Bands.begin(), Bands.end(), band); }

bool AlbumFilter::HasSource(const std::string& source) const {
  return std::binary_search(Sources.begin(), Sources.end(), source);
}

bool AlbumFilter::Passes(const api::Album& album) const {
  // Choices within a set are alternatives, but the two sets must both agree; an empty set skips
  // its test.
  if (!Bands.empty() && !HasBand(DrBandOf(album.AverageDR).Id)) return false;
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
  for (DRBand band : filter.Bands) bands.push_back(DrChipText(DrBandFor(band)));
  std::vector<std::string> sets;
  if (!bands.empty()) sets.push_back("DR " + joined(bands, " or "));
  if (!filter.Sources.empty()) sets.push_back(joined(filter.Sources, " or "));
  return joined(sets, " · ");
}

std::vector<std::string> SourcesOf(const std::vector<api::AlbumPtr>& albums) {
  std::vector<std::string> names;
  for (const api::AlbumPtr& album : albums) {
    // Null entries add no name, not even "Unknown".
    if (!album) continue;
    std::string name = album->SourceFriendly();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), sourceBefore);
  return names;
}

}  // namespace mirolt::collection
