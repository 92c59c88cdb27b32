/*
 * Folds artist names and album texts once, then answers each query by comparing against those
 * prepared copies. Find folds the query the same way and ranks the albums first, because that pass
 * also gathers which artists have a shown album; the artists are ranked after it, and both lists
 * are sorted before names and album pointers are copied out. Find changes no member, so its ranked
 * entries can point into the index while it runs.
 */
#include "album_collection/search_index.h"

#include <algorithm>
#include <unordered_set>

namespace mirolt::collection {
namespace {

constexpr int kNoMatch = -1;

// Lower is better: the name begins with the query, a later word of it does, a side field does.
int titleRank(const FoldedText& text, std::u16string_view query) {
  const int at = MatchAtWordStart(text, query);
  if (at < 0) return kNoMatch;
  // MatchAtWordStart gives the first matching offset, so 0 means the name itself begins with the
  // query: in "Blue Train", "blue" is found at 0 and ranks 0, "train" at 5 and ranks 1.
  return at == 0 ? 0 : 1;
}

template <typename Entry>
struct Ranked {
  int rank;
  const Entry* entry;
  AlbumField field = AlbumField::Title;  // for albums: what matched
};

template <typename Entry>
void sortByRank(std::vector<Ranked<Entry>>& found) {
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
}

}  // namespace

SearchIndex::SearchIndex(const std::vector<std::string>& artists, const std::vector<api::AlbumPtr>& albums) {
  m_artists.reserve(artists.size());
  for (const std::string& name : artists) m_artists.push_back({name, FoldForSearch(name), CaseFoldOnly(name)});
  m_albums.reserve(albums.size());
  for (const api::AlbumPtr& album : albums) {
    // Find dereferences the album of each entry, so null pointers must not get in; AlbumCount()
    // does not count them either.
    if (!album) continue;
    m_albums.push_back({album, FoldForSearch(album->Album), FoldForSearch(album->Label),
                        FoldForSearch(album->CatalogNumber), CaseFoldOnly(album->Album)});
  }
}

SearchResults SearchIndex::Find(std::string_view query, const AlbumShown& shown) const {
  SearchResults results;
  const FoldedText folded = FoldForSearch(query);
  const std::u16string plainQuery = CaseFoldOnly(query);
  // A query of punctuation alone folds to nothing; it is looked for as it was typed.
  const bool plain = folded.Text.empty();
  // Without this return an empty query would be found in every name, and a single space in each
  // name that has one.
  if (plain && plainQuery.find_first_not_of(u" \t") == std::u16string::npos) return results;

  auto rankText = [&](const FoldedText& text, const std::u16string& plainText) {
    if (plain) return plainText.find(plainQuery) == std::u16string::npos ? kNoMatch : 1;
    return titleRank(text, folded.Text);
  };

  // Artists with at least one shown album.
  std::unordered_set<std::string> shownArtists;
  std::vector<Ranked<AlbumEntry>> albums;
  for (const AlbumEntry& entry : m_albums) {
    if (shown && !shown(*entry.album)) continue;
    // Noted before the title is ranked, so an artist can still be found when none of their shown
    // albums matches the query.
    shownArtists.insert(entry.album->Artist);
    int rank = rankText(entry.title, entry.plain);
    AlbumField matched = AlbumField::Title;
    if (rank == kNoMatch && !plain) {
      if (MatchAtWordStart(entry.label, folded.Text) >= 0) {
        matched = AlbumField::Label;
      } else if (MatchAtWordStart(entry.catalogNumber, folded.Text) >= 0) {
        matched = AlbumField::CatalogNumber;
      }
      // Sorts behind both title ranks, 0 and 1.
      if (matched != AlbumField::Title) rank = 2;
    }
    if (rank != kNoMatch) albums.push_back({rank, &entry, matched});
  }
  sortByRank(albums);

  std::vector<Ranked<ArtistEntry>> artists;
  for (const ArtistEntry& entry : m_artists) {
    if (shown && !shownArtists.contains(entry.name)) continue;
    const int rank = rankText(entry.folded, entry.plain);
    if (rank != kNoMatch) artists.push_back({rank, &entry});
  }
  sortByRank(artists);

  results.Artists.reserve(artists.size());
  for (const auto& found : artists) results.Artists.push_back(found.entry->name);
  results.Albums.reserve(albums.size());
  results.AlbumMatchedBy.reserve(albums.size());
  for (const auto& found : albums) {
    results.Albums.push_back(found.entry->album);
    results.AlbumMatchedBy.push_back(found.field);
  }
  return results;
}

}  // namespace mirolt::collection
