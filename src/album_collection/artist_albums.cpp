/*
 * Guards one list of shared album pointers with a mutex, handing out copies so that callers can
 * walk them while the list is reordered.
 */
#include "album_collection/artist_albums.h"

#include <algorithm>

namespace mirolt::collection {

std::vector<api::AlbumPtr> ArtistAlbums::Get() const {
  std::lock_guard lock(m_mutex);
  return m_albums;
}

api::AlbumPtr ArtistAlbums::First() const {
  std::lock_guard lock(m_mutex);
  return m_albums.empty() ? nullptr : m_albums.front();
}

size_t ArtistAlbums::Size() const {
  std::lock_guard lock(m_mutex);
  return m_albums.size();
}

void ArtistAlbums::Append(api::AlbumPtr album) {
  std::lock_guard lock(m_mutex);
  m_albums.push_back(std::move(album));
}

// The comparison runs under the lock, so it must not call back into this list.
void ArtistAlbums::Sort(const Less& less) {
  std::lock_guard lock(m_mutex);
  std::stable_sort(m_albums.begin(), m_albums.end(), less);
}

}  // namespace mirolt::collection
