#pragma once

#include <cstdint>
#include <string>

namespace mirolt::importer {

// Why a download of the collection did not end in a new, complete export.
enum class DownloadFailure {
  CollectionEmpty,  // the service answered 204: the user's collection is empty
  KeyRefused,       // 401, 403 or 404: the service does not accept the collection key
  ServiceFailed,    // any other status than 200 or 204, 5xx above all
  NoConnection,     // the service could not be reached at all
  ConnectionLost,   // the connection broke off before the body was complete
  TimedOut,         // no answer, or no progress, within the time allowed
  NotAnExport,      // a complete 200 answer whose body is not a valid export
  TooLarge,         // the answer announced or sent more than the size limit
  NoDiskSpace,      // the announced size does not fit on the disk
  Cancelled,        // the caller cancelled the download
  StoreFailed,      // the body could not be written or put in place
};

struct DownloadError {
  DownloadFailure kind = DownloadFailure::NoConnection;
  long status = 0;     // the HTTP status of the answer; 0 when none came
  std::string detail;  // what went wrong in detail, for the log (never holds the key)

  // The short lower-case text of the failure, as in "key refused" or "service failed".
  std::string Text() const;
  // One sentence for the user saying what went wrong, with the status where there was one,
  // e.g. "the service refused the collection key (HTTP 401)".
  std::string Cause() const;
  // A failure of the service or of the way to it, as opposed to the download's content or
  // the local disk: the cases where falling back to a saved copy is the natural answer.
  bool IsConnectionFailure() const;
};

// Bytes as the user reads them: "512 bytes", "3.4 MB", "4.0 GB".
std::string ByteCountText(uint64_t bytes);

}  // namespace mirolt::importer
