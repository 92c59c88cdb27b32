#pragma once

#include "album_collection/search_fold.h"
#include "model/api/album.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// The part of an album a query matched.
enum class AlbumField : uint8_t { Title, Label, CatalogNumber };

// What one query found: the matching artists and albums, best first. A name that begins with
// the query comes before one where a later word does; for albums, title matches come before
// label and catalogue number matches; otherwise the index's own order holds.
struct SearchResults {
  std::vector<std::string> Artists;
  std::vector<api::AlbumPtr> Albums;
  // For each album, what matched: its title, else its label, else its catalogue number.
  std::vector<AlbumField> AlbumMatchedBy;

  bool Empty() const { return Artists.empty() && Albums.empty(); }
};

// Artist names and album titles (with labels and catalogue numbers) folded once, so that each
// keystroke of a search only compares prepared texts. A query matches at the start of any word
// of a name, ignoring case, accents and character width; CJK characters match anywhere.
// A query of punctuation alone ("!!!") matches names that contain it, ignoring case.
class SearchIndex {
 public:
  SearchIndex() = default;
  SearchIndex(const std::vector<std::string>& artists, const std::vector<api::AlbumPtr>& albums);

  // Albums for which `shown` is false are left out, and so are artists none of whose albums
  // is shown; without `shown` every album counts.
  using AlbumShown = std::function<bool(const api::Album&)>;
  SearchResults Find(std::string_view query, const AlbumShown& shown = {}) const;

  size_t ArtistCount() const { return m_artists.size(); }
  size_t AlbumCount() const { return m_albums.size(); }

 private:
  struct ArtistEntry {
    std::string name;
    FoldedText folded;
    std::u16string plain;  // case-folded only, for punctuation queries
  };
  struct AlbumEntry {
    api::AlbumPtr album;
    FoldedText title;
    FoldedText label;
    FoldedText catalogNumber;
    std::u16string plain;
  };

  std::vector<ArtistEntry> m_artists;
  std::vector<AlbumEntry> m_albums;
};

}  // namespace mirolt::collection
