#pragma once

#include "album_collection/album_collection_domain.h"
#include "ui/components/card.h"
#include "ui/components/virtual_list.h"
#include "ui/glass_pane/config.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace mirolt::views {

class SingleAlbumPage;

// The artist page: a card listing the selected artist's albums newest first, one row per album,
// and the single album page shown in its place while an album is open. One page serves every
// artist: it rebuilds itself on each selected-artist announcement of the domain.
class AlbumsByArtistPage : public QWidget {
  Q_OBJECT

 public:
  // Registers the page's selected-artist listener with the domain. `onBack` runs after the
  // artist card's back button has been logged.
  AlbumsByArtistPage(glass::GlassPaneConfigPtr gpc,
                     std::shared_ptr<collection::AlbumCollectionDomain> domain,
                     std::function<void()> onBack, QWidget* parent = nullptr);

  // The current artist's card and its album list (null before the first known artist).
  components::Card* ArtistCard() const { return m_card; }
  components::VirtualList* AlbumList() const { return m_list; }
  SingleAlbumPage* SingleAlbum() const { return m_singleAlbumView; }
  // True while the album list (not the single album page) is shown.
  bool ShowsAlbumList() const;

 private:
  void rebuild(const std::string& artist);
  void showOnly(QWidget* child);

  glass::GlassPaneConfigPtr m_gpc;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  std::function<void()> m_onBack;
  core::Subscription m_artistSelection;
  core::Subscription m_albumSelection;

  QWidget* m_outer;
  SingleAlbumPage* m_singleAlbumView;
  QPointer<components::Card> m_card;
  QPointer<components::VirtualList> m_list;
};

// The page the sidebar shows for every artist item. Built once, before the sidebar registers
// its own selected-artist listener, so the list is rebuilt before the sidebar switches to it.
AlbumsByArtistPage* AlbumsByArtistView(glass::GlassPaneConfigPtr gpc,
                                       std::shared_ptr<collection::AlbumCollectionDomain> d,
                                       std::function<void()> onBack, QWidget* parent = nullptr);

// The artist's albums as a virtual list, sorted newest first in the domain's own list. A row
// tap selects the album in the domain and then runs `navigateToAlbum`. Covers missing from the
// domain's art cache are decoded on background tasks.
components::VirtualList* detailedAlbumArtWrapper(
    const std::string& selectedArtist, const std::shared_ptr<collection::AlbumCollectionDomain>& d,
    std::function<void()> navigateToAlbum);

}  // namespace mirolt::views
