#pragma once

#include "core/error.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace mirolt::importer {

// The cache file every successful download rewrites, relative to the working directory.
inline constexpr const char* kCacheFileName = "collection_export.mrlt";

// How long a download may take to connect, and how long it may go without receiving a single
// byte before it is abandoned. There is no overall limit: exports can be large and slow.
inline constexpr std::chrono::milliseconds kConnectTimeout{15'000};
inline constexpr std::chrono::milliseconds kStallTimeout{60'000};

struct DownloadOptions {
  std::filesystem::path destination = kCacheFileName;
  std::chrono::milliseconds connectTimeout = kConnectTimeout;
  std::chrono::milliseconds stallTimeout = kStallTimeout;
};

// Downloads the collection export of collectionKey from `uri + "/export"` and stores the body,
// unexamined, at options.destination. Blocking; call it on a background task only.
//
// Returns Ok() when the export was stored; "collection empty" when the service answered 204
// (the destination is left untouched); "connection error" for a refused status, a transport
// failure or a body that could not be read completely (each logged as
// "Error fetching albums: <error>, <status>"); or the file system's error when the body could
// not be stored. The body goes to a temporary file beside the destination that is renamed over
// it, so overlapping downloads each leave a complete file and a failure never leaves a partial
// one. The key is sent unchanged and never logged.
Result<void> GetFromAPI(const std::string& uri, const std::string& collectionKey,
                        const DownloadOptions& options = {});

}  // namespace mirolt::importer
