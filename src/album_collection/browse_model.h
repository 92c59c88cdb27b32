#pragma once

#include "album_collection/album_collection_domain.h"
#include "album_collection/album_filter.h"
#include "album_collection/browse_order.h"
#include "album_collection/search_index.h"
#include "core/subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace mirolt::collection {

// The user's choices of order and filter for browsing the collection.
struct BrowseChoices {
  ArtistOrder Artists = ArtistOrder::Name;
  AlbumOrder Albums = AlbumOrder::Newest;
  AlbumFilter Filter;

  bool operator==(const BrowseChoices&) const = default;
};

// The current browse choices, which the grid, the sidebar and the artist page all follow, and
// the search index of the current collection. UI thread only.
class BrowseModel {
 public:
  BrowseModel();
  ~BrowseModel();

  using Listener = std::function<void(const BrowseChoices& choices)>;

  const BrowseChoices& Get() const { return m_choices; }
  // Stores the choices and, when they changed, calls every listener in registration order.
  void Set(BrowseChoices choices);
  // A listener hears from the model while its subscription lives.
  core::Subscription AddListener(Listener listener);

  // Asks for the search field from anywhere (Control+F, "/"): the sidebar opens the page that
  // holds it, which then focuses it. Listeners run in registration order.
  void RequestSearch();
  core::Subscription AddSearchRequestListener(std::function<void()> listener);

  // The artists the grid and the sidebar show for the current choices over the domain's
  // current collection: worked out once for both, and again only when either changes.
  std::shared_ptr<const ArtistBrowse> Shown(const AlbumCollectionDomain& domain);

  // The search index of the domain's current collection, or null while it is being made: the
  // first ask after each load starts making it on the background pool, and `ready` (when given)
  // runs on the UI thread once it is there.
  std::shared_ptr<const SearchIndex> IndexOf(const AlbumCollectionDomain& domain, std::function<void()> ready = {});

 private:
  BrowseChoices m_choices;
  core::ListenerSet<const BrowseChoices&> m_listeners;
  core::ListenerSet<> m_searchRequestListeners;
  struct ShownArtists {
    std::weak_ptr<const std::vector<ArtistShelf>> shelves;
    ArtistOrder order = ArtistOrder::Name;
    AlbumFilter filter;
    std::shared_ptr<const ArtistBrowse> artists;
  };
  ShownArtists m_shown;
  struct Indexing;
  // Shared with the task that makes the index, which reaches it weakly.
  std::shared_ptr<Indexing> m_indexing;
};

}  // namespace mirolt::collection
