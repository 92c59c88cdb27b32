#pragma once

#include "album_collection/album_collection_domain.h"
#include "album_collection/browse_model.h"
#include "ui/components/aero_button.h"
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
// artist: on each selected-artist announcement of the domain it fills its card, made once, for
// that artist, from the top of the list, whose rows are made only for what is in view and
// reused while scrolling. Covers missing from the domain's art cache are decoded on the
// background pool. A row tap selects the album in the domain and opens its page.
class AlbumsByArtistPage : public QWidget {
  Q_OBJECT

 public:
  // Registers the page's selected-artist and selected-album listeners with the domain: an
  // artist announcement shows that artist's list, an album of the shown artist opens its page.
  // `onBack` runs after the artist card's back button has been logged. The list follows the
  // album order and the filter of `browse` (the defaults without one).
  AlbumsByArtistPage(glass::GlassPaneConfigPtr gpc,
                     std::shared_ptr<collection::AlbumCollectionDomain> domain,
                     std::function<void()> onBack, QWidget* parent = nullptr,
                     std::shared_ptr<collection::BrowseModel> browse = nullptr);

  // The current artist's card and its album list (null before the first known artist).
  components::Card* ArtistCard() const { return m_card; }
  components::VirtualList* AlbumList() const { return m_list; }
  // The button that steps through the album orders (null before the first known artist).
  components::AeroButton* SortButton() const { return m_sort; }
  SingleAlbumPage* SingleAlbum() const { return m_singleAlbumView; }
  // True while the album list (not the single album page) is shown.
  bool ShowsAlbumList() const;

 private:
  void buildCard();
  void rebuild(const std::string& artist);
  void showOnly(QWidget* child);

  glass::GlassPaneConfigPtr m_gpc;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  std::function<void()> m_onBack;
  core::Subscription m_artistSelection;
  core::Subscription m_albumSelection;
  std::shared_ptr<collection::BrowseModel> m_browse;
  core::Subscription m_browseChoices;
  std::string m_artist;  // the artist shown, once one is known
  // The albums the list shows, shared with the list's row callbacks.
  std::shared_ptr<std::vector<api::AlbumPtr>> m_albums = std::make_shared<std::vector<api::AlbumPtr>>();

  QWidget* m_outer;
  SingleAlbumPage* m_singleAlbumView;
  QPointer<components::Card> m_card;
  QPointer<components::VirtualList> m_list;
  QPointer<components::AeroButton> m_sort;
};

// The page the sidebar shows for every artist item. Built once, before the sidebar registers
// its own selected-artist listener, so the list is rebuilt before the sidebar switches to it.
AlbumsByArtistPage* AlbumsByArtistView(glass::GlassPaneConfigPtr gpc,
                                       std::shared_ptr<collection::AlbumCollectionDomain> d,
                                       std::function<void()> onBack, QWidget* parent = nullptr,
                                       std::shared_ptr<collection::BrowseModel> browse = nullptr);

}  // namespace mirolt::views
