/*
 * Loads the collection on background tasks and passes each outcome to the domain on the UI thread.
 * Both entry points may download first, then leave reading FilePath to DecodeIntoDomain; they
 * differ in which download failures still let that file be read. An exception on a task ends in
 * the invalid-file state through endsInvalid.
 */
#include "importer/collection-tasks.h"

#include <functional>

#include "config/text-checks.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "importer/binary-importer.h"

namespace mirolt::importer {
namespace {

using collection::CollectionState;

void announce(const DomainPtr& domain, CollectionState state) {
  // The closure holds its own reference to the domain, which keeps it alive until the UI thread
  // gets there.
  core::RunOnUi([domain, state] { domain->SetCollectionState(state); });
}

// What a load ends in when it fails in a way nothing foresaw (an exception on its task).
std::function<void()> endsInvalid(const DomainPtr& domain) {
  return [domain] { announce(domain, collection::CollectionStateInvalidFile); };
}

bool canDownload(const CollectionSource& source) {
  return config::ParsesAsUUID(source.UserID) && config::ParsesAsURL(source.Api);
}

}  // namespace

void DecodeIntoDomain(const std::string& filePath, const DomainPtr& domain) {
  auto albums = Decode(filePath);
  if (!albums) {
    announce(domain, collection::CollectionStateInvalidFile);
    return;
  }
  // UpdateCollection takes a bare pointer, so the closure shares ownership to keep the albums
  // alive until it has run.
  auto shared = std::make_shared<api::AlbumList>(std::move(*albums));
  core::RunOnUi([domain, shared] { domain->UpdateCollection(shared.get()); });
}

void ImportAlbums(CollectionSource source, DomainPtr domain, DownloadOptions options) {
  core::RunTask([source = std::move(source), domain, options] {
    if (canDownload(source)) {
      // Only success or failure counts here; the albums shown are decoded from FilePath below.
      auto downloaded = GetFromAPI(source.Api, source.UserID, options);
      // A connection error is only logged, and control falls through to the configured file. Other
      // failures, an empty collection included, end the load.
      if (!downloaded && downloaded.error().Is("connection error")) {
        core::Logf("Cannot connect to Mirolt: {}\n", core::Escape(downloaded.error().text));
      } else if (!downloaded) {
        announce(domain, collection::CollectionStateInvalidFile);
        return;
      }
    }
    if (source.FilePath.empty()) {
      announce(domain, collection::CollectionStateUnloaded);
      return;
    }
    DecodeIntoDomain(source.FilePath, domain);
  }, endsInvalid(domain));
}

void RefreshFromApi(CollectionSource source, DomainPtr domain, DownloadOptions options) {
  core::RunTask([source = std::move(source), domain, options] {
    // Both values were checked when they were stored; one that no longer parses ends the
    // refresh rather than leaving the pages on their loading text.
    if (!canDownload(source)) {
      announce(domain, collection::CollectionStateUnloaded);
      return;
    }
    auto downloaded = GetFromAPI(source.Api, source.UserID, options);
    // Tested before the general failure below, which would leave the domain unloaded instead of
    // invalid.
    if (!downloaded && downloaded.error().Is("collection empty")) {
      announce(domain, collection::CollectionStateInvalidFile);
      return;
    }
    if (!downloaded) {
      core::Logf("Cannot connect to Mirolt: {}\n", core::Escape(downloaded.error().text));
      announce(domain, collection::CollectionStateUnloaded);
      return;
    }
    DecodeIntoDomain(source.FilePath, domain);
  }, endsInvalid(domain));
}

}  // namespace mirolt::importer
