#include "importer/collection_tasks.h"

#include "config/text_checks.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "importer/bad_file.h"
#include "importer/binary_importer.h"
#include "importer/cache_file.h"
#include "importer/partial_file.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace mirolt::importer {
namespace {

using collection::CollectionState;
using collection::RefreshNotice;
using AlbumsPtr = std::shared_ptr<api::AlbumList>;

void announce(const DomainPtr& domain, CollectionState state) {
  core::RunOnUi([domain, state] { domain->SetCollectionState(state); });
}

// The file could not be shown; `reason` names it and says why.
void announceInvalidFile(const DomainPtr& domain, std::string reason) {
  core::RunOnUi([domain, reason = std::move(reason)] { domain->SetInvalidFile(reason); });
}

void setNotice(const DomainPtr& domain, RefreshNotice notice) {
  core::RunOnUi([domain, notice = std::move(notice)] { domain->SetRefreshNotice(notice); });
}

// The running download's notice ended as failed (UI thread), told as the same kind of download:
// a refresh, or a first download when no collection was shown.
RefreshNotice failedAsRunning(const collection::AlbumCollectionDomain& domain, const std::string& cause,
                              const std::string& savedCopyDate = {}) {
  RefreshNotice failed = RefreshNotice::Failed(cause, savedCopyDate);
  failed.purpose = domain.GetRefreshNotice().purpose;
  return failed;
}

void setFailed(const DomainPtr& domain, std::string cause, std::string savedCopyDate = {}) {
  core::RunOnUi([domain, cause = std::move(cause), savedCopyDate = std::move(savedCopyDate)] {
    domain->SetRefreshNotice(failedAsRunning(*domain, cause, savedCopyDate));
  });
}

// What a load ends in when it fails in a way nothing foresaw (an exception on its task): what is
// shown stays, a load that had shown nothing yet ends in the invalid-file state.
std::function<void()> endsInFailure(const DomainPtr& domain) {
  return [domain] {
    core::RunOnUi([domain] {
      if (domain->GetCollectionState() == collection::CollectionStateIsLoading) {
        domain->SetCollectionState(collection::CollectionStateInvalidFile);
      }
      if (domain->GetRefreshNotice().phase == RefreshNotice::Phase::Running) {
        domain->SetRefreshNotice(failedAsRunning(*domain, kUnexpectedFailure));
      }
    });
  };
}

bool canDownload(const CollectionSource& source) {
  return config::ParsesAsUUID(source.UserID) && config::ParsesAsURL(source.Api);
}

// The date to mark the shown collection with while it is the saved copy of a download.
std::string savedCopyDate(const CollectionSource& source) {
  return NamesCacheFile(source.FilePath, source.CacheFile) ? FileDateText(source.CacheFile) : std::string();
}

// Downloads for the domain's refresh notice: the notice shows how far it has come, and both the
// domain's CancelDownload (through `stop`) and the caller's own token stop it.
DownloadResult downloadFollowed(const CollectionSource& source, const DomainPtr& domain, DownloadOptions options,
                                std::stop_source stop) {
  std::stop_callback callerStops(options.cancel, [&stop] { stop.request_stop(); });
  options.cancel = stop.get_token();
  options.onProgress = [domain](const core::TransferProgress& progress) {
    core::RunOnUi([domain, progress] {
      // Reports are handed over before the download's end, so only a stray one finds no download.
      RefreshNotice notice = domain->GetRefreshNotice();
      if (notice.phase != RefreshNotice::Phase::Running) return;
      notice.progress = progress;
      domain->SetRefreshNotice(std::move(notice));
    });
  };
  return GetFromAPI(source.Api, source.UserID, OptionsFor(source, options));
}

// A stop for the download a task is about to start, registered with the domain (UI thread).
std::stop_source newDownloadStop(const DomainPtr& domain) {
  std::stop_source stop;
  domain->SetDownloadStop(stop);
  return stop;
}

void logFailure(const DownloadError& error) {
  if (error.IsConnectionFailure()) {
    core::Logf("Cannot connect to Mirolt: {}, status {}\n", core::Escape(error.Text()), error.status);
  } else {
    core::Logf("Collection download not used: {}, status {}\n", core::Escape(error.Text()), error.status);
  }
}

// Shows a completed download on the UI thread and makes the cache file the one to load. With
// `onlyIfStill`, a shown file that changed meanwhile (the user opened a file by hand) stays on
// screen. With `key`, the collection key is stored along with the cache file.
void showDownload(const DomainPtr& domain, config::Configuration* cfg, const std::filesystem::path& cacheFile,
                  AlbumsPtr albums, std::optional<std::string> onlyIfStill, const std::string& key = {}) {
  core::RunOnUi([domain, cfg, cacheFile, albums, prepared = collection::PrepareCollection(*albums), onlyIfStill, key] {
    if (!onlyIfStill || cfg->ShownFilePath() == *onlyIfStill) {
      domain->UpdateCollection(albums.get(), prepared);
      UseCacheFile(*cfg, cacheFile, key);
    }
    domain->SetRefreshNotice({});
  });
}

}  // namespace

CollectionSource SourceOf(const config::Configuration& cfg) {
  return {cfg.Private.UserID, cfg.Workspace.Api, cfg.ShownFilePath(), CacheFileBeside(cfg.ConfigFileLocation()),
          uint64_t{cfg.Workspace.MaxDownloadMB} << 20};
}

DownloadOptions OptionsFor(const CollectionSource& source, DownloadOptions options) {
  options.destination = source.CacheFile;
  options.maxBytes = std::min(options.maxBytes, source.MaxDownloadBytes);
  return options;
}

void UseCacheFile(config::Configuration& cfg, const std::filesystem::path& cacheFile, const std::string& key) {
  const std::string path = cacheFile.string();
  const bool changed = cfg.Workspace.FilePath != path || (!key.empty() && cfg.Private.UserID != key);
  // The download is shown now, in place of any file that was only being looked at.
  cfg.ChooseCollectionFile(path);
  if (!changed) return;
  if (!key.empty()) cfg.Private.UserID = key;
  // The collection is shown all the same; a failed save only means the next start does not know.
  if (auto saved = cfg.SaveToFile(); !saved) core::Logf("WARN: cannot save the configuration: {}", core::Escape(saved.error().text));
}

void DecodeIntoDomain(const std::string& filePath, const DomainPtr& domain) {
  auto albums = Decode(filePath);
  if (!albums) {
    announceInvalidFile(domain, BadFileText(filePath, albums.error()));
    return;
  }
  auto shared = std::make_shared<api::AlbumList>(std::move(*albums));
  core::RunOnUi([domain, shared, prepared = collection::PrepareCollection(*shared)] {
    domain->UpdateCollection(shared.get(), prepared);
  });
}

void ImportAlbums(CollectionSource source, DomainPtr domain, config::Configuration* cfg, DownloadOptions options) {
  core::RunBlocking([source = std::move(source), domain, cfg, options, stop = newDownloadStop(domain)] {
    const bool download = canDownload(source);
    if (download) {
      // Partial files of runs that ended without removing them; one that is still being written
      // (another running viewer) is newer than this.
      ClearStalePartialDownloads(source.CacheFile,
                                 std::chrono::duration_cast<std::chrono::seconds>(options.stallTimeout * 2));
    }

    // Whether the configured file is the download's own cache, and the date it was saved: the
    // notices name that copy while it is what is shown.
    const bool showsCache = download && NamesCacheFile(source.FilePath, source.CacheFile);
    std::string savedDate;

    // The saved collection is shown at once; a download, however slow, only replaces it.
    bool shown = false;
    std::optional<std::string> fileProblem;  // why the file could not be shown
    if (!source.FilePath.empty()) {
      if (auto albums = Decode(source.FilePath)) {
        auto shared = std::make_shared<api::AlbumList>(std::move(*albums));
        if (showsCache) savedDate = FileDateText(source.CacheFile);
        RefreshNotice notice;
        if (download) notice = RefreshNotice::Running(savedDate);
        core::RunOnUi([domain, shared, prepared = collection::PrepareCollection(*shared), notice] {
          domain->UpdateCollection(shared.get(), prepared);
          domain->SetRefreshNotice(notice);
        });
        shown = true;
      } else {
        fileProblem = BadFileText(source.FilePath, albums.error());
      }
    }
    if (!download) {
      if (fileProblem) announceInvalidFile(domain, *fileProblem);
      else if (!shown) announce(domain, collection::CollectionStateUnloaded);
      return;
    }
    // With nothing on screen yet this is the collection's first download, not a refresh.
    if (!shown) setNotice(domain, RefreshNotice::FirstDownloadRunning());

    auto downloaded = downloadFollowed(source, domain, options, stop);
    if (downloaded) {
      // A file the user opened by hand, shown above, stays; the download refreshed the cache only.
      if (shown && !showsCache) {
        setNotice(domain, {});
        return;
      }
      showDownload(domain, cfg, source.CacheFile, std::make_shared<api::AlbumList>(std::move(*downloaded)),
                   source.FilePath);
      return;
    }
    const DownloadError& error = downloaded.error();
    logFailure(error);
    // The user stopped it: nothing to report beyond the log.
    const bool cancelled = error.kind == DownloadFailure::Cancelled;
    if (cancelled) {
      setNotice(domain, {});
    } else {
      setNotice(domain, shown ? RefreshNotice::Failed(error.Cause(), savedDate) : RefreshNotice::FirstDownloadFailed(error.Cause()));
    }
    if (fileProblem) {
      announceInvalidFile(domain, *fileProblem);
    } else if (!shown) {
      const bool invalid = !(error.IsConnectionFailure() || cancelled);
      announce(domain, invalid ? collection::CollectionStateInvalidFile : collection::CollectionStateUnloaded);
    }
  }, endsInFailure(domain));
}

void RefreshFromApi(CollectionSource source, DomainPtr domain, config::Configuration* cfg, DownloadOptions options) {
  core::RunBlocking([source = std::move(source), domain, cfg, options, stop = newDownloadStop(domain)] {
    // Both values were checked when they were stored; one that no longer parses ends the
    // refresh with a notice rather than a download.
    if (!canDownload(source)) {
      setFailed(domain, "the collection key or the service address is not valid", savedCopyDate(source));
      return;
    }
    auto downloaded = downloadFollowed(source, domain, options, stop);
    if (downloaded) {
      showDownload(domain, cfg, source.CacheFile, std::make_shared<api::AlbumList>(std::move(*downloaded)),
                   std::nullopt);
      return;
    }
    logFailure(downloaded.error());
    if (downloaded.error().kind == DownloadFailure::Cancelled) {
      setNotice(domain, {});
      return;
    }
    setFailed(domain, downloaded.error().Cause(), savedCopyDate(source));
  }, endsInFailure(domain));
}

bool StartKeyDownload(config::Configuration& cfg, const DomainPtr& domain, const std::string& key,
                      std::function<void(const DownloadError&)> onFailed, DownloadOptions options) {
  if (domain->GetRefreshNotice().phase == RefreshNotice::Phase::Running) return false;
  CollectionSource source = SourceOf(cfg);
  source.UserID = key;
  domain->SetRefreshNotice(RefreshNotice::FirstDownloadRunning());
  core::RunBlocking([source = std::move(source), domain, cfg = &cfg, onFailed, options, stop = newDownloadStop(domain)] {
    // The key itself is never logged.
    core::Log("Downloading the collection with a newly entered collection key");
    auto downloaded = downloadFollowed(source, domain, options, stop);
    if (downloaded) {
      showDownload(domain, cfg, source.CacheFile, std::make_shared<api::AlbumList>(std::move(*downloaded)),
                   source.FilePath, source.UserID);
      return;
    }
    logFailure(downloaded.error());
    core::RunOnUi([domain, onFailed, error = downloaded.error()] {
      domain->SetRefreshNotice({});
      onFailed(error);
    });
  }, endsInFailure(domain));
  return true;
}

}  // namespace mirolt::importer
