/*
 * Turns an album list into lookup tables and serves them to observers, along with decoded covers
 * and thumbnails. PrepareCollection builds the groups, ID index, sorted names and shelves from the
 * list alone; UpdateCollection installs them in a new Maps set with empty picture caches, then
 * announces the state. Readers copy the pointer to the current set under m_mutex and go on without
 * that lock, so a swap does not disturb a decode already running. EnsureArt and thumbnailOf both
 * turn to decodeCover on a cache miss, and it remembers failures per set. The setters store their
 * value first and notify afterwards.
 */
#include "album_collection/album_collection_domain.h"

#include "album_collection/browse_order.h"

#include "album_collection/album_art.h"
#include "core/dispatch.h"
#include "core/log.h"

#include <algorithm>
#include <map>

namespace mirolt::collection {
namespace {

using ArtistGroups = std::map<std::string, std::shared_ptr<ArtistAlbums>>;

// Groups the albums by their exact artist name, each artist's albums in export order.
ArtistGroups newAlbumCollection(const api::AlbumList& albumList) {
  ArtistGroups groups;
  for (const auto& album : albumList.Albums) {
    auto& albums = groups[album->Artist];
    // For a new name operator[] has just inserted a null pointer, and `albums` refers to that
    // slot, so the new group lands in the map. Albums by A, B, A give two groups, A's holding the
    // first and third.
    if (!albums) albums = std::make_shared<ArtistAlbums>();
    albums->Append(album);
  }
  return groups;
}

// The artist names in ascending byte order of their UTF-8 text: upper-case initials before
// lower-case ones, non-ASCII initials after both.
std::vector<std::string> newAlphabeticArtists(const CollectionMap& collection) {
  std::vector<std::string> artists = collection.Keys();
  std::sort(artists.begin(), artists.end());  // std::string compares its bytes as unsigned char
  return artists;
}

}  // namespace

std::vector<ArtistShelf> ShelvesOf(const CollectionMap& collection) {
  std::vector<ArtistShelf> shelves;
  for (std::string& name : collection.Keys()) {
    // Looked up before `name` is moved from on the next line. A missing key or a null group gives
    // a shelf without albums.
    auto albums = collection.GetValue(name);
    shelves.push_back({std::move(name), albums && *albums ? (*albums)->Get() : std::vector<api::AlbumPtr>{}});
  }
  return shelves;
}

std::shared_ptr<const PreparedCollection> PrepareCollection(const api::AlbumList& albumList) {
  auto prepared = std::make_shared<PreparedCollection>();
  // Kept as an address to compare, without owning the list. UpdateCollection compares no contents,
  // so the list must not change between the two calls.
  prepared->source = &albumList;
  prepared->collection = std::make_shared<CollectionMap>();
  prepared->albumsByID = std::make_shared<AlbumsByIDMap>();
  for (auto& [artist, albums] : newAlbumCollection(albumList)) prepared->collection->SetValue(artist, albums);
  for (const auto& album : albumList.Albums) {
    // With a repeated ID the later album wins here, while the artist groups and shelves keep both.
    prepared->albumsByID->SetValue(album->ID, album);
    // The condition adds 0 or 1. An album with empty Art but an ArtInFile length of 40 has a cover
    // in the file and adds 0.
    prepared->coverless += album->Art.empty() && album->ArtInFile.Length == 0;
  }
  prepared->artists = newAlphabeticArtists(*prepared->collection);
  // Each shelf gets its own vector of album pointers, so sorting an ArtistAlbums later leaves the
  // shelves in export order.
  prepared->shelves = std::make_shared<const std::vector<ArtistShelf>>(ShelvesOf(*prepared->collection));
  return prepared;
}

// newMaps() reads both capacities while the members are still being initialised. It works because
// the header declares them before m_maps; keep that order.
AlbumCollectionDomain::AlbumCollectionDomain(CollectionState state, qsizetype artCapacityBytes,
                                             qsizetype thumbnailCapacityBytes)
    : m_artCapacityBytes(artCapacityBytes),
      m_thumbnailCapacityBytes(thumbnailCapacityBytes),
      m_maps(newMaps()),
      m_state(state) {}

std::shared_ptr<AlbumCollectionDomain> NewAlbumCollection(CollectionState state) {
  return std::make_shared<AlbumCollectionDomain>(state);
}

// The caches, thumbnail sources, refused IDs and file-change flag start afresh even with
// `prepared`, so a picture from the previous collection cannot turn up under an ID that both use.
std::shared_ptr<const AlbumCollectionDomain::Maps> AlbumCollectionDomain::newMaps(
    std::shared_ptr<const core::ByteSource> artFile, const PreparedCollection* prepared) const {
  auto maps = std::make_shared<Maps>();
  maps->collection = prepared ? prepared->collection : std::make_shared<CollectionMap>();
  maps->albumsByID = prepared ? prepared->albumsByID : std::make_shared<AlbumsByIDMap>();
  maps->shelves = prepared ? prepared->shelves : std::make_shared<const std::vector<ArtistShelf>>();
  maps->art = std::make_shared<ArtCache>(m_artCapacityBytes);
  maps->art128 = std::make_shared<ArtCache>(m_thumbnailCapacityBytes);
  maps->thumbnailSources = std::make_shared<ThumbnailSourceMap>();
  maps->artFile = std::move(artFile);
  return maps;
}

// The lock covers just the pointer copy. The returned pointer keeps its set alive after
// UpdateCollection has installed another.
std::shared_ptr<const AlbumCollectionDomain::Maps> AlbumCollectionDomain::currentMaps() const {
  std::lock_guard lock(m_mutex);
  return m_maps;
}

// Each getter fetches the current set anew, so two calls on either side of an update return parts
// of different collections.
std::shared_ptr<CollectionMap> AlbumCollectionDomain::Collection() const { return currentMaps()->collection; }
std::shared_ptr<AlbumsByIDMap> AlbumCollectionDomain::AlbumsByID() const { return currentMaps()->albumsByID; }
std::shared_ptr<ArtCache> AlbumCollectionDomain::Art() const { return currentMaps()->art; }
std::shared_ptr<ArtCache> AlbumCollectionDomain::Art128() const { return currentMaps()->art128; }
std::shared_ptr<const std::vector<ArtistShelf>> AlbumCollectionDomain::Shelves() const { return currentMaps()->shelves; }

void AlbumCollectionDomain::UpdateCollection(const api::AlbumList* albumList,
                                             std::shared_ptr<const PreparedCollection> prepared) {
  if (albumList == nullptr || albumList->Albums.empty()) {
    // Drops tables passed along with an empty list, so that newMaps creates empty ones.
    prepared = nullptr;
  } else if (!prepared || prepared->source != albumList) {
    prepared = PrepareCollection(*albumList);
  }
  // Built before the lock is taken, so readers on other threads wait only for the pointer swap.
  auto maps = newMaps(albumList != nullptr ? albumList->ArtFile : nullptr, prepared.get());
  {
    std::lock_guard lock(m_mutex);
    m_maps = maps;
  }
  // A failed download's notice speaks of the collection that was shown; another one replaces it.
  if (m_refreshNotice.phase == RefreshNotice::Phase::Failed) SetRefreshNotice({});
  // Listeners hearing this already get the new maps, but m_artists still holds the previous names
  // until it is set below.
  SetCollectionState(CollectionStateIsLoading);

  if (albumList == nullptr || albumList->Albums.empty()) {
    m_artists.Set({});
    SetCollectionState(CollectionStateUnloaded);
    return;
  }
  // Said once for the collection rather than once for every album each time a page asks.
  if (prepared->coverless > 0) {
    core::Logf("{} without a cover", prepared->coverless == 1 ? std::string("1 album")
                                                              : GroupedNumber(prepared->coverless) + " albums");
  }
  // Set before Loaded is announced, so state listeners find names that match the maps.
  m_artists.Set(prepared->artists);
  SetCollectionState(CollectionStateLoaded);
}

// The empty reason clears one left by an earlier SetInvalidFile.
void AlbumCollectionDomain::SetCollectionState(CollectionState state) { announceState(state, {}); }

void AlbumCollectionDomain::SetInvalidFile(std::string reason) {
  announceState(CollectionStateInvalidFile, std::move(reason));
}

void AlbumCollectionDomain::announceState(CollectionState state, std::string invalidFileReason) {
  // State and reason are both stored before the call, so a listener that asks for
  // InvalidFileReason gets the one belonging to this state.
  m_state = state;
  m_invalidFileReason = std::move(invalidFileReason);
  m_stateListeners.NotifyAll(state);
}

core::Subscription AlbumCollectionDomain::AddCollectionStateListener(CollectionStateListener listener) {
  return m_stateListeners.Add(std::move(listener));
}

void AlbumCollectionDomain::SetRefreshNotice(RefreshNotice notice) {
  m_refreshNotice = std::move(notice);
  // Listeners receive a temporary copy: if one of them sets another notice, the object the others
  // are being given does not change under them. The selection setters do the same.
  m_refreshNoticeListeners.NotifyAll(RefreshNotice(m_refreshNotice));
}

core::Subscription AlbumCollectionDomain::AddRefreshNoticeListener(RefreshNoticeListener listener) {
  return m_refreshNoticeListeners.Add(std::move(listener));
}

void AlbumCollectionDomain::SetSelectedArtist(const std::string& name) {
  m_selectedArtist = name;
  m_selectedArtistListeners.NotifyAll(std::string(m_selectedArtist));
}

core::Subscription AlbumCollectionDomain::AddSelectedArtistListener(SelectionListener listener) {
  return m_selectedArtistListeners.Add(std::move(listener));
}

void AlbumCollectionDomain::SetSelectedAlbumID(const std::string& id) {
  m_selectedAlbumID = id;
  m_selectedAlbumIDListeners.NotifyAll(std::string(m_selectedAlbumID));
}

core::Subscription AlbumCollectionDomain::AddSelectedAlbumIDListener(SelectionListener listener) {
  return m_selectedAlbumIDListeners.Add(std::move(listener));
}

std::optional<QImage> AlbumCollectionDomain::thumbnailOf(const std::string& artist, const Maps& maps) {
  auto albums = maps.collection->GetValue(artist);
  if (!albums || (*albums)->Size() == 0) return std::nullopt;
  // A copy, so the iterators below stay valid if the artist's list is sorted meanwhile.
  const std::vector<api::AlbumPtr> list = (*albums)->Get();

  // The first album whose cover decodes gives the thumbnail. Once found, the search starts at
  // that album again: the albums before it never decode, and the artist keeps the same picture
  // when the list has been sorted since.
  auto start = list.begin();
  if (auto source = maps.thumbnailSources->GetValue(artist)) {
    if (source->empty()) return QImage();
    start = std::find_if(list.begin(), list.end(), [&](const api::AlbumPtr& album) { return album->ID == *source; });
    if (start == list.end()) start = list.begin();
  }
  for (auto album = start; album != list.end(); ++album) {
    const std::string& id = (*album)->ID;
    std::optional<QImage> thumbnail = maps.art128->Get(id);
    if (!thumbnail) {
      // The edge lets a JPEG decode small: 1000 × 1000 gives 125 at 1/8, below 128, so it is read
      // at 250 × 250 and then sampled down.
      if (auto picture = decodeCover(**album, maps, kThumbnailEdge)) {
        thumbnail = makeThumbnail(*picture, kThumbnailEdge);
        maps.art128->Put(id, *thumbnail);
      }
    }
    if (thumbnail) {
      maps.thumbnailSources->SetValue(artist, id);
      return thumbnail;
    }
    // With the file changed, a failure says nothing about the cover itself, so the artist must not
    // be recorded as having none.
    if (maps.artFileChangeTold) return std::nullopt;
  }
  maps.thumbnailSources->SetValue(artist, std::string());
  return QImage();
}

std::optional<QImage> AlbumCollectionDomain::ArtistThumbnail(const std::string& artist) {
  // One set serves the whole search, so results decoded during an update go into the old caches
  // and not the new ones.
  auto maps = currentMaps();
  return thumbnailOf(artist, *maps);
}

std::optional<QImage> AlbumCollectionDomain::CachedArtistThumbnail(const std::string& artist) const {
  auto maps = currentMaps();
  auto source = maps->thumbnailSources->GetValue(artist);
  if (!source) return std::nullopt;
  if (source->empty()) return QImage();
  // Nothing here means the picture was evicted; ArtistThumbnail decodes it again.
  return maps->art128->Get(*source);
}

std::optional<QImage> AlbumCollectionDomain::EnsureArt(const api::Album& album, int shownEdge) {
  auto maps = currentMaps();
  // The key is the ID alone: a cached cover is returned at the size it was decoded for, whatever
  // shownEdge says now.
  if (auto cached = maps->art->Get(album.ID)) return cached;
  auto picture = decodeCover(album, *maps, shownEdge);
  if (picture) maps->art->Put(album.ID, *picture);
  return picture;
}

std::optional<QImage> AlbumCollectionDomain::decodeCover(const api::Album& album, const Maps& maps, int minEdge) {
  {
    // Held for the lookup only, so reading and decoding different covers can run in parallel.
    std::lock_guard lock(maps.refusedMutex);
    if (maps.refused.contains(album.ID)) return std::nullopt;
  }
  const auto refuse = [&] {
    std::lock_guard lock(maps.refusedMutex);
    maps.refused.insert(album.ID);
  };
  auto text = coverText(album, maps.artFile.get());
  if (!text) {
    core::Logf("decodeAlbumArt: failed to read the cover of album {}: {}", core::Quote(album.ID), core::Escape(text.error().text));
    // exchange returns the old value, so of several threads failing at once just one queues the
    // notification.
    if (text.error().fileChanged && !maps.artFileChangeTold.exchange(true)) {
      core::RunOnUi([listeners = m_artFileChangedListeners] { listeners->NotifyAll(); });
    }
    // Comes after the flag is raised: a thread that finds this ID refused because of a changed
    // file then also sees artFileChangeTold, and thumbnailOf stops instead of recording no cover.
    refuse();
    return std::nullopt;
  }
  // An album without a cover is counted when the collection arrives, not logged here.
  if (text->empty()) return std::nullopt;
  auto picture = decodeAlbumArt(album.ID, *text, minEdge);
  if (!picture) refuse();
  return picture;
}

size_t AlbumCollectionDomain::ListenerCount() const {
  // Counts the listener lists that last as long as the domain; the replaceable maps are not asked.
  return m_artists.ListenerCount() + m_stateListeners.Count() +
         m_refreshNoticeListeners.Count() + m_selectedArtistListeners.Count() +
         m_selectedAlbumIDListeners.Count() + m_artFileChangedListeners->Count();
}

core::Subscription AlbumCollectionDomain::AddArtFileChangedListener(ArtFileChangedListener listener) {
  // This set stays while artFileChangeTold starts false in each new Maps, so a listener can be
  // told again after a reload.
  return m_artFileChangedListeners->Add(std::move(listener));
}

}  // namespace mirolt::collection
