/*
 * Holds the browse choices and tells listeners when they change, and keeps two results made from
 * the collection: the artists shown and the search index. The artists are worked out on the spot,
 * while the index is built on the pool and handed back on the UI thread. Both results are tied to
 * their source by weak pointers, so they do not keep an old collection alive.
 */
#include "album_collection/browse_model.h"

#include "core/dispatch.h"

#include <utility>

namespace mirolt::collection {

void BrowseModel::Set(BrowseChoices choices) {
  // Setting equal choices again notifies nobody.
  if (choices == m_choices) return;
  m_choices = std::move(choices);
  m_listeners.NotifyAll(m_choices);
}

core::Subscription BrowseModel::AddListener(Listener listener) { return m_listeners.Add(std::move(listener)); }

void BrowseModel::RequestSearch() { m_searchRequestListeners.NotifyAll(); }

core::Subscription BrowseModel::AddSearchRequestListener(std::function<void()> listener) {
  return m_searchRequestListeners.Add(std::move(listener));
}

std::shared_ptr<const ArtistBrowse> BrowseModel::Shown(const AlbumCollectionDomain& domain) {
  const std::shared_ptr<const std::vector<ArtistShelf>> shelves = domain.Shelves();
  // The album order is left out of this test because it does not affect which artists are shown or
  // their order.
  if (!m_shown.artists || m_shown.shelves.lock() != shelves || m_shown.order != m_choices.Artists ||
      !(m_shown.filter == m_choices.Filter)) {
    m_shown = {shelves, m_choices.Artists, m_choices.Filter,
               std::make_shared<const ArtistBrowse>(BrowseArtists(*shelves, m_choices.Artists, m_choices.Filter))};
  }
  return m_shown.artists;
}

// The index there is, the collection it was made for, the one being indexed now and who waits
// for it. UI thread.
struct BrowseModel::Indexing {
  std::shared_ptr<const SearchIndex> index;
  std::weak_ptr<CollectionMap> indexed;
  std::weak_ptr<CollectionMap> making;
  std::vector<std::function<void()>> waiting;
};

BrowseModel::BrowseModel() : m_indexing(std::make_shared<Indexing>()) {}

BrowseModel::~BrowseModel() = default;

std::shared_ptr<const SearchIndex> BrowseModel::IndexOf(const AlbumCollectionDomain& domain,
                                                        std::function<void()> ready) {
  const std::shared_ptr<CollectionMap> collection = domain.Collection();
  std::shared_ptr<const std::vector<ArtistShelf>> shelves = domain.Shelves();
  Indexing& indexing = *m_indexing;
  if (indexing.index && indexing.indexed.lock() == collection) return indexing.index;
  // Callers that ask during a build are queued too, and share its result.
  if (ready) indexing.waiting.push_back(std::move(ready));
  if (indexing.making.lock() == collection) return nullptr;
  // The task holds the collection strongly, so this weak pointer cannot expire before the result
  // comes back.
  indexing.making = collection;
  // Indexing a library of thousands of albums takes several frames' time.
  core::RunOnPool([weak = std::weak_ptr(m_indexing), collection, shelves = std::move(shelves)] {
    std::vector<std::string> artists;
    std::vector<api::AlbumPtr> albums;
    for (const ArtistShelf& shelf : *shelves) {
      albums.insert(albums.end(), shelf.Albums.begin(), shelf.Albums.end());
      artists.push_back(shelf.Name);
    }
    auto index = std::make_shared<const SearchIndex>(artists, albums);
    core::RunOnUi([weak, collection, index = std::move(index)] {
      auto indexing = weak.lock();
      // A dropped result leaves the waiters queued for the newer build to call.
      if (!indexing || indexing->making.lock() != collection) return;  // a newer collection is indexed
      indexing->index = index;
      indexing->indexed = collection;
      indexing->making.reset();
      // The queue is emptied before the calls, so a waiter that asks for the index again cannot
      // change the vector being walked.
      for (const std::function<void()>& waiter : std::exchange(indexing->waiting, {})) waiter();
    });
  });
  return nullptr;
}

}  // namespace mirolt::collection
