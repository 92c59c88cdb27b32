#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "importer/api_importer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace mirolt::importer {

// The settings a loading task works with, copied on the UI thread when the task starts.
struct CollectionSource {
  std::string UserID;               // the collection key
  std::string Api;                  // the service's API base URL
  std::string FilePath;             // the export file to read: the one shown
  std::filesystem::path CacheFile;  // where downloads are kept (absolute)
  uint64_t MaxDownloadBytes = kMaxDownloadBytes;  // the configured download size limit
};

// The source as the configuration gives it (the file shown this session, which may be one only
// being looked at), with the cache file beside the configuration file.
CollectionSource SourceOf(const config::Configuration& cfg);

// `options` for a download from `source`: into its cache file, stopped at the tighter of its
// limit and the options' own.
DownloadOptions OptionsFor(const CollectionSource& source, DownloadOptions options = {});

using DomainPtr = std::shared_ptr<collection::AlbumCollectionDomain>;

// The start-up import, on a background task. The configured file is shown as soon as it is
// decoded; when a well-formed key and URL are configured, the collection is downloaded meanwhile
// and replaces it once complete and checked (unless FilePath names a file the user opened by
// hand, which stays shown). A failed download keeps what is shown and sets the domain's notice;
// with nothing shown the domain ends unloaded, or invalid when the file or the download's content
// was bad, as it does after an unforeseen failure (an exception). Returns at once. `cfg` must outlive the task; it is only touched on the UI thread.
//
// While a download runs, the running notice carries its progress; the domain's CancelDownload
// (or options.cancel) stops it, which clears the notice and keeps what is shown and the cache
// file as they were (with nothing shown the domain ends unloaded).
void ImportAlbums(CollectionSource source, DomainPtr domain, config::Configuration* cfg,
                  DownloadOptions options = {});

// The refresh: downloads the collection and shows it, or keeps what is shown and sets the
// domain's notice to the reason. The caller has already set the notice to running (as a first
// download when no collection is shown); a failure is told as the same kind of download. Progress and
// cancelling as for ImportAlbums. Returns at once.
void RefreshFromApi(CollectionSource source, DomainPtr domain, config::Configuration* cfg,
                    DownloadOptions options = {});

// The download the collection-key form asks for (UI thread): the collection of `key` from the
// configured service, as a first download. Refused (false) while another download runs; the
// asker then shows that one instead. Otherwise the notice becomes a running first download with
// its progress, and the domain's CancelDownload stops it. A completed download is shown, and the
// key and the cache file are stored, unless the user opened another file meanwhile, which stays
// shown. Any other end clears the notice and hands the error to `onFailed` on the UI thread (a
// cancelled download as DownloadFailure::Cancelled): the asker reports it where it was asked.
// An unforeseen failure (an exception) leaves a failed first-download notice instead.
bool StartKeyDownload(config::Configuration& cfg, const DomainPtr& domain, const std::string& key,
                      std::function<void(const DownloadError&)> onFailed, DownloadOptions options = {});

// After a download has been shown (UI thread): the cache file becomes the collection to load at
// the next start, and with `key` the collection key is stored too; the configuration is saved
// when either changed.
void UseCacheFile(config::Configuration& cfg, const std::filesystem::path& cacheFile, const std::string& key = "");

// Reads and decodes the export file on the calling thread, then hands the albums to the domain
// on the UI thread, or marks the collection invalid when the file cannot be read or decoded.
void DecodeIntoDomain(const std::string& filePath, const DomainPtr& domain);

}  // namespace mirolt::importer
