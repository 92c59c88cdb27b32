#pragma once

#include "model/api/album.h"

#include <functional>
#include <mutex>
#include <vector>

namespace mirolt::collection {

// One artist's albums, shared by every holder of the collection map. The artist page reorders the
// list in place while decoding tasks read its first album, so every access takes the list's lock.
class ArtistAlbums {
 public:
  using Less = std::function<bool(const api::AlbumPtr&, const api::AlbumPtr&)>;

  ArtistAlbums() = default;
  ArtistAlbums(const ArtistAlbums&) = delete;
  ArtistAlbums& operator=(const ArtistAlbums&) = delete;

  std::vector<api::AlbumPtr> Get() const;
  api::AlbumPtr First() const;  // nullptr when the list is empty
  size_t Size() const;
  void Append(api::AlbumPtr album);

  // Reorders the shared list; albums that compare equal keep their order.
  void Sort(const Less& less);

 private:
  mutable std::mutex m_mutex;
  std::vector<api::AlbumPtr> m_albums;
};

}  // namespace mirolt::collection
