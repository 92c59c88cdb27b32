#pragma once

#include "album_collection/album_filter.h"
#include "model/api/album.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// How the artist grid and the sidebar are ordered. Names compare as people read them
// (locale-aware, "Band 9" before "Band 10"); counts and DR put the most (highest) or the lowest
// first. Ties go by name.
enum class ArtistOrder : uint8_t { Name, AlbumCount, HighestDR, LowestDR };
inline constexpr ArtistOrder kArtistOrders[] = {ArtistOrder::Name, ArtistOrder::AlbumCount, ArtistOrder::HighestDR,
                                                ArtistOrder::LowestDR};

// How an artist's albums are ordered: newest release first, by title, or by average DR. Ties
// keep the order the albums came in.
enum class AlbumOrder : uint8_t { Newest, Title, HighestDR, LowestDR };
inline constexpr AlbumOrder kAlbumOrders[] = {AlbumOrder::Newest, AlbumOrder::Title, AlbumOrder::HighestDR,
                                              AlbumOrder::LowestDR};

// The words the configuration file uses for each order, and back; an unknown word is nothing.
std::string_view OrderKey(ArtistOrder order);
std::string_view OrderKey(AlbumOrder order);
std::optional<ArtistOrder> ArtistOrderFromKey(std::string_view key);
std::optional<AlbumOrder> AlbumOrderFromKey(std::string_view key);
// What the sort control shows.
std::string OrderLabel(ArtistOrder order);
std::string OrderLabel(AlbumOrder order);

// One artist and all of that artist's albums.
struct ArtistShelf {
  std::string Name;
  std::vector<api::AlbumPtr> Albums;
};

// The artists as the grid and the sidebar show them, and what the filter hid.
struct ArtistBrowse {
  std::vector<std::string> Artists;  // artists with at least one shown album, in order
  size_t ShownAlbums = 0;
  size_t TotalAlbums = 0;
  size_t TotalArtists = 0;
};

// Applies the filter to every artist's albums, drops the artists left without albums and
// orders the rest. Album counts and average DR are those of the shown albums.
ArtistBrowse BrowseArtists(const std::vector<ArtistShelf>& shelves, ArtistOrder order, const AlbumFilter& filter);

// Whether `a` comes before `b` in `order`.
bool AlbumBefore(AlbumOrder order, const api::Album& a, const api::Album& b);

// The albums that pass the filter, in `order` (albums that tie keep their order).
std::vector<api::AlbumPtr> BrowseAlbums(std::vector<api::AlbumPtr> albums, AlbumOrder order,
                                        const AlbumFilter& filter);

// A count as the pages write it, with thousands grouped by commas: "2,000".
std::string GroupedNumber(size_t n);
// "2,000 albums" when nothing is hidden, "312 of 2,000 albums" when some are.
std::string ShownOfTotal(size_t shown, size_t total, std::string_view noun);

}  // namespace mirolt::collection
