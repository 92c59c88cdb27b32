#pragma once

#include "album_collection/art_cache.h"
#include "album_collection/artist_albums.h"
#include "album_collection/browse_order.h"
#include "album_collection/collection_state.h"
#include "album_collection/refresh_notice.h"
#include "core/observable.h"
#include "core/subscription.h"
#include "model/api/album.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

namespace mirolt::collection {

using CollectionMap = core::ObservableMap<std::string, std::shared_ptr<ArtistAlbums>>;
using AlbumsByIDMap = core::ObservableMap<std::string, api::AlbumPtr>;
// Artist → the ID of the album whose cover gives the artist's thumbnail, or an empty text when
// none of the artist's covers decodes.
using ThumbnailSourceMap = core::ObservableMap<std::string, std::string>;
using ArtistList = core::ObservableList<std::string>;

using CollectionStateListener = std::function<void(CollectionState state)>;
using SelectionListener = std::function<void(const std::string& selection)>;
using RefreshNoticeListener = std::function<void(const RefreshNotice& notice)>;
using ArtFileChangedListener = std::function<void()>;

constexpr int kThumbnailEdge = 128;
// The decoded pictures of a collection share one budget: a few hundred thumbnails, and covers at
// their shown size in the rest. Pictures past either bound are decoded again when next needed.
constexpr qsizetype kThumbnailCapacityBytes = qsizetype{8} * 1024 * 1024;
constexpr qsizetype kCoverCapacityBytes = ArtCache::kDefaultCapacityBytes - kThumbnailCapacityBytes;

// A collection's albums grouped by artist, indexed by ID and its artist names sorted, made from
// an album list on any thread (grouping and sorting tens of thousands of albums takes several
// frames' time) for AlbumCollectionDomain::UpdateCollection to install on the UI thread.
struct PreparedCollection {
  const api::AlbumList* source = nullptr;
  std::shared_ptr<CollectionMap> collection;
  std::shared_ptr<AlbumsByIDMap> albumsByID;
  std::vector<std::string> artists;
  std::shared_ptr<const std::vector<ArtistShelf>> shelves;
  // Albums with no cover at all, neither in their record nor left in the file.
  size_t coverless = 0;
};
std::shared_ptr<const PreparedCollection> PrepareCollection(const api::AlbumList& albumList);

// Every artist of `collection` with all of that artist's albums, in the map's key order.
std::vector<ArtistShelf> ShelvesOf(const CollectionMap& collection);

// The loaded collection that the sidebar and every page observe: albums grouped by artist, an
// index by album ID, the sorted artist names, cover pictures and thumbnails, the load state and
// the user's selection.
//
// The state, the selections and their listener lists belong to the UI thread. The maps and the
// artist list lock internally. ArtistThumbnail and EnsureArt may run on any thread.
class AlbumCollectionDomain {
 public:
  explicit AlbumCollectionDomain(CollectionState state, qsizetype artCapacityBytes = kCoverCapacityBytes,
                                 qsizetype thumbnailCapacityBytes = kThumbnailCapacityBytes);
  AlbumCollectionDomain(const AlbumCollectionDomain&) = delete;
  AlbumCollectionDomain& operator=(const AlbumCollectionDomain&) = delete;

  // The current maps. UpdateCollection replaces them with new ones, so read them from the domain
  // again on every rebuild; a holder of an old map keeps the old data.
  std::shared_ptr<CollectionMap> Collection() const;  // artist → that artist's albums, export order
  std::shared_ptr<AlbumsByIDMap> AlbumsByID() const;  // album ID → album; the later of duplicates
  std::shared_ptr<ArtCache> Art() const;              // album ID → cover at its shown size, bounded
  std::shared_ptr<ArtCache> Art128() const;           // album ID → 128 × 128 RGBA8888 thumbnail, bounded
  // Every artist with all of that artist's albums in export order, in the byte order of the
  // names, as the collection was loaded: what browsing, filtering and search start from.
  std::shared_ptr<const std::vector<ArtistShelf>> Shelves() const;

  // The artist names sorted byte-wise. One binding for the domain's lifetime: its listeners hear
  // about every change of the names.
  ArtistList& Artists() { return m_artists; }

  // Replaces the collection (UI thread): installs new empty maps, clears a failed refresh's
  // notice, announces IsLoading, then fills the maps and the artist list and announces Loaded.
  // Without a list or without albums the artist list is emptied and Unloaded is announced.
  // With `prepared` made from the same list, the maps are taken from it instead of being
  // filled here.
  void UpdateCollection(const api::AlbumList* albumList, std::shared_ptr<const PreparedCollection> prepared = nullptr);

  // Stores the state and calls every state listener in registration order, even for an unchanged state.
  void SetCollectionState(CollectionState state);
  CollectionState GetCollectionState() const { return m_state; }
  // Announces CollectionStateInvalidFile, with why the file could not be shown in words that
  // name it ("notes.mrlt is not a collection export").
  void SetInvalidFile(std::string reason);
  // That reason while the state is CollectionStateInvalidFile; empty when none was given.
  const std::string& InvalidFileReason() const { return m_invalidFileReason; }
  [[nodiscard]] core::Subscription AddCollectionStateListener(CollectionStateListener listener);

  // The notice about downloads from the service (UI thread); every set notifies, in registration order.
  void SetRefreshNotice(RefreshNotice notice);
  const RefreshNotice& GetRefreshNotice() const { return m_refreshNotice; }
  [[nodiscard]] core::Subscription AddRefreshNoticeListener(RefreshNoticeListener listener);
  // The stop of the download the refresh notice follows (UI thread): every download that reports
  // to the notice registers its own, and CancelDownload asks the latest one to stop; it then ends
  // as cancelled, leaving the collection shown and the saved file as they were.
  void SetDownloadStop(std::stop_source stop) { m_downloadStop = std::move(stop); }
  void CancelDownload() { m_downloadStop.request_stop(); }

  void SetSelectedArtist(const std::string& name);
  const std::string& GetSelectedArtist() const { return m_selectedArtist; }
  [[nodiscard]] core::Subscription AddSelectedArtistListener(SelectionListener listener);

  void SetSelectedAlbumID(const std::string& id);
  const std::string& GetSelectedAlbumID() const { return m_selectedAlbumID; }
  [[nodiscard]] core::Subscription AddSelectedAlbumIDListener(SelectionListener listener);

  // The artist's thumbnail: the 128 × 128 RGBA8888 picture of the first of the artist's albums, in
  // the order of the artist's list, whose cover decodes, kept in Art128. Once found, the artist
  // keeps that album's picture, decoded from it again after eviction without trying the albums
  // before it. A null image when none of the artist's covers decodes; nothing for an artist the
  // collection lacks or while the export file has changed. Blocks while decoding; safe from any
  // thread.
  std::optional<QImage> ArtistThumbnail(const std::string& artist);
  // The same without decoding: nothing unless the thumbnail is in Art128 or the artist is known to
  // have none. Cheap enough for the UI thread.
  std::optional<QImage> CachedArtistThumbnail(const std::string& artist) const;

  // The album's cover from Art, decoded and cached on first use; nothing when the cover cannot be
  // decoded. With shownEdge > 0 a JPEG is decoded at the smallest reduction whose sides are still
  // at least shownEdge pixels. Covers left in the export file are read from it here; a file that
  // has changed since the collection was decoded gives nothing and tells the file-change listeners.
  // Safe from any thread.
  std::optional<QImage> EnsureArt(const api::Album& album, int shownEdge = 0);

  // Called on the UI thread, once per collection, when a cover could not be read because the
  // export file has changed since it was decoded: the collection needs a reload to show its
  // covers. Listeners stay registered across collections.
  [[nodiscard]] core::Subscription AddArtFileChangedListener(ArtFileChangedListener listener);

  // How many listeners are subscribed to the domain's lists and bindings together: pages that
  // come and go must leave it where it was.
  size_t ListenerCount() const;

 private:
  struct Maps {
    std::shared_ptr<CollectionMap> collection;
    std::shared_ptr<AlbumsByIDMap> albumsByID;
    std::shared_ptr<ArtCache> art;
    std::shared_ptr<ArtCache> art128;
    std::shared_ptr<ThumbnailSourceMap> thumbnailSources;
    std::shared_ptr<const std::vector<ArtistShelf>> shelves;
    std::shared_ptr<const core::ByteSource> artFile;  // where covers left in the file are read
    mutable std::atomic<bool> artFileChangeTold = false;
    // Albums whose cover failed to read or decode: said once in the log, not tried again.
    mutable std::mutex refusedMutex;
    mutable std::unordered_set<std::string> refused;
  };

  void announceState(CollectionState state, std::string invalidFileReason);
  std::shared_ptr<const Maps> currentMaps() const;
  // Empty maps, or those of `prepared`, with empty picture caches.
  std::shared_ptr<const Maps> newMaps(std::shared_ptr<const core::ByteSource> artFile = nullptr,
                                      const PreparedCollection* prepared = nullptr) const;
  // The cover of one album read and decoded, telling the file-change listeners when its file changed.
  std::optional<QImage> decodeCover(const api::Album& album, const Maps& maps, int minEdge);
  std::optional<QImage> thumbnailOf(const std::string& artist, const Maps& maps);

  const qsizetype m_artCapacityBytes;
  const qsizetype m_thumbnailCapacityBytes;
  ArtistList m_artists;

  // Guards the map set.
  mutable std::mutex m_mutex;
  std::shared_ptr<const Maps> m_maps;

  std::atomic<CollectionState> m_state;
  std::string m_invalidFileReason;
  core::ListenerSet<CollectionState> m_stateListeners;
  RefreshNotice m_refreshNotice;
  core::ListenerSet<const RefreshNotice&> m_refreshNoticeListeners;
  std::stop_source m_downloadStop{std::nostopstate};
  std::string m_selectedArtist;
  core::ListenerSet<const std::string&> m_selectedArtistListeners;
  std::string m_selectedAlbumID;
  core::ListenerSet<const std::string&> m_selectedAlbumIDListeners;
  // Shared with the calls queued to the UI thread, which may run after the domain is gone.
  std::shared_ptr<core::ListenerSet<>> m_artFileChangedListeners = std::make_shared<core::ListenerSet<>>();
};

// The domain as start-up creates it: empty maps and artist list, the given state, no selection.
std::shared_ptr<AlbumCollectionDomain> NewAlbumCollection(CollectionState state);

}  // namespace mirolt::collection
