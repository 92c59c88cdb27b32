#pragma once

#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"

namespace mirolt::views {

// Shows an album's page from anywhere: selects its artist, whose page the sidebar opens, then
// the album, which that page shows in place of its list.
void OpenAlbum(collection::AlbumCollectionDomain& domain, const api::Album& album);

}  // namespace mirolt::views
