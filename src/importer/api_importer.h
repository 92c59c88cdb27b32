#pragma once

#include "core/transfer_progress.h"
#include "importer/download_error.h"
#include "model/api/album.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

namespace mirolt::importer {

// The name of the cache file every successful download rewrites.
inline constexpr const char* kCacheFileName = "collection_export.mrlt";

// How long a download may take to connect, and how long it may go without receiving a single
// byte before it is abandoned.
inline constexpr std::chrono::milliseconds kConnectTimeout{15'000};
inline constexpr std::chrono::milliseconds kStallTimeout{60'000};
// The most a download may announce or send: far above any real collection, low enough that a
// runaway answer cannot fill the disk.
inline constexpr uint64_t kMaxDownloadBytes = uint64_t{4} << 30;
// A download that trickles still ends: it may take this long plus the time the slowest rate
// still accepted needs for the announced (or received) size.
inline constexpr std::chrono::milliseconds kOverallTimeBase{120'000};
inline constexpr uint64_t kMinimumBytesPerSecond = 64 << 10;
// How often a running download reports its progress at most.
inline constexpr std::chrono::milliseconds kProgressInterval{250};

struct DownloadOptions {
  std::filesystem::path destination = kCacheFileName;
  std::chrono::milliseconds connectTimeout = kConnectTimeout;
  std::chrono::milliseconds stallTimeout = kStallTimeout;
  uint64_t maxBytes = kMaxDownloadBytes;
  std::chrono::milliseconds overallTimeBase = kOverallTimeBase;
  uint64_t minimumBytesPerSecond = kMinimumBytesPerSecond;
  // A stop request ends the download as cancelled, within about a second.
  std::stop_token cancel;
  // Called on the downloading thread as the body of a 200 answer arrives: with its first bytes,
  // then at most every kProgressInterval, and once all bytes are in. The rate is that of the
  // time since the previous report.
  std::function<void(const core::TransferProgress&)> onProgress;
};

using DownloadResult = std::expected<api::AlbumList, DownloadError>;

// Downloads the collection export of collectionKey from `uri + "/export"`, checks it and stores
// it at options.destination. Blocking; call it on a background task only.
//
// The body goes to a partial file beside the destination. It replaces the destination only when
// it is a complete 200 answer that decodes as an export; the decoded albums are returned then.
// Every other outcome leaves the destination as it was and no partial file behind, and is
// returned as a DownloadError: a 204 is CollectionEmpty; 401, 403 and 404 KeyRefused; any other
// status ServiceFailed; a body that does not start like an export or does not decode is
// NotAnExport; an answer that announces or sends more than maxBytes is TooLarge; an announced
// size the disk cannot hold is NoDiskSpace. Every failure but an empty collection is logged as
// "Error fetching albums: <detail>, <status>". The key is sent unchanged and never logged.
DownloadResult GetFromAPI(const std::string& uri, const std::string& collectionKey,
                          const DownloadOptions& options = {});

}  // namespace mirolt::importer
