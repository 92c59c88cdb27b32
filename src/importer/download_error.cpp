/*
 * Turns a DownloadError into wording and a yes-or-no answer, and byte counts into readable sizes.
 * Text and Cause each switch on kind, and Cause also puts status into its sentence for the two
 * kinds that come from an HTTP answer. IsConnectionFailure groups the same kinds. Nothing here
 * keeps state, and detail is never read.
 */
#include "importer/download_error.h"

#include <fmt/format.h>

namespace mirolt::importer {

std::string DownloadError::Text() const {
  switch (kind) {
    case DownloadFailure::CollectionEmpty: return "collection empty";
    case DownloadFailure::KeyRefused: return "key refused";
    case DownloadFailure::ServiceFailed: return "service failed";
    case DownloadFailure::NoConnection: return "no connection";
    case DownloadFailure::ConnectionLost: return "connection lost";
    case DownloadFailure::TimedOut: return "no answer in time";
    case DownloadFailure::NotAnExport: return "not an export";
    case DownloadFailure::TooLarge: return "download too large";
    case DownloadFailure::NoDiskSpace: return "not enough disk space";
    case DownloadFailure::Cancelled: return "download cancelled";
    case DownloadFailure::StoreFailed: return "cannot store the download";
  }
  // Reached only for a value outside the enumerators, as each has its case. Without a default,
  // compilers can warn when a new kind lacks one.
  return "download failed";
}

std::string DownloadError::Cause() const {
  switch (kind) {
    case DownloadFailure::CollectionEmpty: return "the service reports an empty collection";
    case DownloadFailure::KeyRefused:
      // Zero means no answer came, so the sentence leaves the number out.
      return status == 0 ? std::string("the collection key was refused")
                         : fmt::format("the service refused the collection key (HTTP {})", status);
    case DownloadFailure::ServiceFailed: return fmt::format("the service failed (HTTP {})", status);
    case DownloadFailure::NoConnection: return "no connection to the service";
    case DownloadFailure::ConnectionLost: return "the connection broke off during the download";
    case DownloadFailure::TimedOut: return "the service did not answer in time";
    case DownloadFailure::NotAnExport: return "the service sent something that is not a collection export";
    case DownloadFailure::TooLarge: return "the download is larger than the size limit";
    case DownloadFailure::NoDiskSpace: return "there is not enough free disk space for the download";
    case DownloadFailure::Cancelled: return "the download was cancelled";
    case DownloadFailure::StoreFailed: return "the download could not be saved";
  }
  return "the download failed";
}

bool DownloadError::IsConnectionFailure() const {
  switch (kind) {
    case DownloadFailure::KeyRefused:
    case DownloadFailure::ServiceFailed:
    case DownloadFailure::NoConnection:
    case DownloadFailure::ConnectionLost:
    case DownloadFailure::TimedOut:
      return true;
    // A new kind lands here silently and counts as no connection failure until listed above.
    default:
      return false;
  }
}

std::string ByteCountText(uint64_t bytes) {
  constexpr double kKilo = 1000;
  if (bytes < kKilo) return fmt::format("{} bytes", bytes);
  const char* units[] = {"kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / kKilo;
  size_t unit = 0;
  // Stops at the last unit, so larger counts just grow: 3,400,000 bytes become 3400 kB, then "3.4
  // MB", while 5,000,000,000,000,000 end as "5000.0 TB".
  while (value >= kKilo && unit + 1 < std::size(units)) {
    value /= kKilo;
    ++unit;
  }
  return fmt::format("{:.1f} {}", value, units[unit]);
}

}  // namespace mirolt::importer
