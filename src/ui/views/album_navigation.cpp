/*
 * Drives the pages through the domain's selections alone.
 */
#include "ui/views/album_navigation.h"

namespace mirolt::views {

void OpenAlbum(collection::AlbumCollectionDomain& domain, const api::Album& album) {
  // Comes first, since the artist page ignores another artist's album.
  domain.SetSelectedArtist(album.Artist);
  domain.SetSelectedAlbumID(album.ID);
}

}  // namespace mirolt::views
