#pragma once

#include "album-collection/album_collection_domain.h"
#include "importer/api-importer.h"

#include <memory>
#include <string>

namespace mirolt::importer {

// The settings a loading task works with, copied on the UI thread when the task starts.
struct CollectionSource {
  std::string UserID;    // the collection key
  std::string Api;       // the service's API base URL
  std::string FilePath;  // the export file to read
};

using DomainPtr = std::shared_ptr<collection::AlbumCollectionDomain>;

// The start-up import, on a background task: downloads the export when a well-formed key and
// URL are configured (a connection failure falls back to the configured file; any other download
// failure ends in the invalid-file state), then reads and decodes FilePath and hands the albums
// to the domain. Without a FilePath the domain ends up unloaded; an unforeseen failure (an
// exception) ends it in the invalid-file state. Returns at once.
void ImportAlbums(CollectionSource source, DomainPtr domain, DownloadOptions options = {});

// The refresh: like the import, but every failure ends the load (a connection failure leaves the
// domain unloaded, an empty collection or a bad file marks it invalid). The caller has already
// announced the loading state. Returns at once.
void RefreshFromApi(CollectionSource source, DomainPtr domain, DownloadOptions options = {});

// Reads and decodes the export file on the calling thread, then hands the albums to the domain
// on the UI thread, or marks the collection invalid when the file cannot be read or decoded.
void DecodeIntoDomain(const std::string& filePath, const DomainPtr& domain);

}  // namespace mirolt::importer
