#include "album_collection/browse_model.h"

namespace mirolt::collection {

std::vector<ArtistShelf> ShelvesOf(const CollectionMap& collection) {
  std::vector<ArtistShelf> shelves;
  for (std::string& name : collection.Keys()) {
    auto albums = collection.GetValue(name);
    shelves.push_back({std::move(name), albums && *albums ? (*albums)->Get() : std::vector<api::AlbumPtr>{}});
  }
  return shelves;
}

void BrowseModel::Set(BrowseChoices choices) {
  if (choices == m_choices) return;
  m_choices = std::move(choices);
  m_listeners.NotifyAll(m_choices);
}

core::Subscription BrowseModel::AddListener(Listener listener) { return m_listeners.Add(std::move(listener)); }

void BrowseModel::RequestSearch() { m_searchRequestListeners.NotifyAll(); }

core::Subscription BrowseModel::AddSearchRequestListener(std::function<void()> listener) {
  return m_searchRequestListeners.Add(std::move(listener));
}

std::shared_ptr<const SearchIndex> BrowseModel::IndexOf(const AlbumCollectionDomain& domain) {
  const std::shared_ptr<CollectionMap> collection = domain.Collection();
  if (m_index && m_indexedCollection.lock() == collection) return m_index;
  std::vector<std::string> artists;
  std::vector<api::AlbumPtr> albums;
  for (ArtistShelf& shelf : ShelvesOf(*collection)) {
    albums.insert(albums.end(), shelf.Albums.begin(), shelf.Albums.end());
    artists.push_back(std::move(shelf.Name));
  }
  m_index = std::make_shared<const SearchIndex>(artists, albums);
  m_indexedCollection = collection;
  return m_index;
}

}  // namespace mirolt::collection
