#pragma once

#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"
#include "ui/components/card.h"
#include "ui/glass_pane/config.h"

#include <memory>
#include <string>

namespace mirolt::views {

// One other release as its row names it: the title as written (with its edition, such as
// "(2009 Remaster)"), the year when known, the source, label and catalogue number, and the best
// master mark.
std::string OtherReleaseLine(const api::Album& release, bool best);

// The "Other Releases" card of an album page: the album's other releases in its artist's
// collection (same title once release notes, case, accents and punctuation are set aside), one
// row per release with its average DR badge and a link opening that release's page. The release
// with the highest average DR is marked as the best master; the subtitle says so when it is the
// album shown. Made once by the page and filled for every album.
class OtherReleasesCard : public components::Card {
 public:
  OtherReleasesCard(std::shared_ptr<collection::AlbumCollectionDomain> domain, glass::GlassPaneConfigPtr gpc);

  // Lists `album`'s other releases; false (and the card left as it was) when it has none.
  bool Fill(const api::AlbumPtr& album);

 private:
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
};

}  // namespace mirolt::views
