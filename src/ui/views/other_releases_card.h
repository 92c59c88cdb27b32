#pragma once

#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"
#include "ui/components/card.h"
#include "ui/glass_pane/config.h"

#include <memory>

namespace mirolt::views {

// The "Other Releases" card of an album page: the album's other releases in its artist's
// collection (same title once release notes, case, accents and punctuation are set aside), one
// link per release with its year, source, label, catalogue number and average DR, opening that
// release's page. The release with the highest average DR is marked as the best master; the
// subtitle says so when it is the album shown. Null when the album has no other release.
components::Card* NewOtherReleasesCard(const api::AlbumPtr& album,
                                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                                       glass::GlassPaneConfigPtr gpc);

}  // namespace mirolt::views
