/*
 * Fetches a collection export with one blocking curl transfer, decodes it and returns the albums.
 * fetch keeps a Transfer on its stack and gives curl its address, so the header, body and progress
 * callbacks all work on the same state while easyPerform runs. A callback that rejects the
 * download makes curl abort, usually after recording its reason in Transfer::failed, which fetch
 * consults before curl's own code. Accepted bytes go to a PartialFile, which checkAndCommit
 * finishes, decodes and commits, in that order.
 */
#include "importer/api_importer.h"

#include "core/curl_library.h"
#include "core/log.h"
#include "importer/binary_importer.h"
#include "importer/partial_file.h"
#include "model/api/export_file.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace mirolt::importer {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kStatusOk = 200;
constexpr long kStatusNoContent = 204;
constexpr long kStatusUnauthorized = 401;
constexpr long kStatusForbidden = 403;
constexpr long kStatusNotFound = 404;
constexpr const char* kExportPath = "/export";
constexpr const char* kKeyHeader = "X-Collection-Key: ";
// Room left on the disk beyond the download itself.
constexpr uint64_t kDiskSpaceMargin = 16 << 20;

DownloadError failure(DownloadFailure kind, long status, std::string detail) {
  return DownloadError{kind, status, std::move(detail)};
}

// Expects a status other than 200 and 204, which fetch and transportFailure sort out beforehand.
DownloadFailure statusFailure(long status) {
  if (status == kStatusUnauthorized || status == kStatusForbidden || status == kStatusNotFound) {
    return DownloadFailure::KeyRefused;
  }
  return DownloadFailure::ServiceFailed;
}

// Holds references to fetch's library and options, and curl holds its address, so it must neither
// move nor outlive that call. The callbacks run on the thread inside easyPerform, so no locking is
// needed.
struct Transfer {
  Transfer(const core::CurlLibrary& api, CURL* handle, const DownloadOptions& options)
      : api(api), curl(handle), options(options), body(options.destination) {}

  const core::CurlLibrary& api;
  CURL* curl;
  const DownloadOptions& options;
  PartialFile body;
  std::optional<DownloadError> failed;
  Clock::time_point started = Clock::now();
  // Initialised from started, which must stay declared before it. The stall limit therefore also
  // covers the wait for the first header.
  Clock::time_point lastReceived = started;
  uint64_t received = 0;
  // Zero means that no length is known.
  uint64_t announced = 0;
  // The previous progress report, which the next one's rate is measured from.
  std::optional<Clock::time_point> reportedAt;
  uint64_t reportedBytes = 0;
  bool sizeChecked = false;
  std::string head;  // the first bytes, until the export's prefix has been checked

  long Status() const {
    long status = 0;
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  // Stops the transfer with this failure (the first one recorded wins).
  bool Fail(DownloadFailure kind, std::string detail) {
    if (!failed) failed = failure(kind, Status(), std::move(detail));
    // The constant false lets a check record its reason and stop in a single return statement.
    return false;
  }

  // The announced size, checked once against the limit and the free disk space.
  bool CheckAnnouncedSize() {
    sizeChecked = true;
    curl_off_t length = -1;
    api.easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl reports -1 for an unknown length. The limit is then enforced only by the running count
    // in Receive.
    if (length <= 0) return true;
    announced = static_cast<uint64_t>(length);
    if (announced > options.maxBytes) {
      return Fail(DownloadFailure::TooLarge, fmt::format("the answer announces {}, more than the limit of {}",
                                                         ByteCountText(announced), ByteCountText(options.maxBytes)));
    }
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be queried for free space.
    auto folder = options.destination.parent_path().empty() ? std::filesystem::path(".")
                                                            : options.destination.parent_path();
    auto space = std::filesystem::space(folder, ec);
    // A failed query does not stop the download. An announced 100 MiB needs at least 116 MiB
    // available.
    if (!ec && space.available < announced + kDiskSpaceMargin) {
      return Fail(DownloadFailure::NoDiskSpace, fmt::format("the answer announces {}, {} free on the disk",
                                                            ByteCountText(announced), ByteCountText(space.available)));
    }
    return true;
  }

  // The export's prefix, as soon as enough bytes are there: a page of HTML or any other body is
  // stopped after its first bytes rather than read to the end.
  bool CheckPrefix(const char* data, size_t size) {
    if (head.size() >= api::kExportPrefix.size()) return true;
    // Takes only the bytes still lacking: with a prefix of 8 bytes, chunks of 3 and 10 would add 3
    // and then 5.
    head.append(data, std::min(size, api::kExportPrefix.size() - head.size()));
    // The test asks whether the prefix starts with head, not the reverse, so a first chunk shorter
    // than the prefix passes while it matches. A body that ends within the prefix is left for
    // Decode to judge.
    if (!api::kExportPrefix.starts_with(head)) {
      return Fail(DownloadFailure::NotAnExport, "the answer does not start like an export");
    }
    return true;
  }

  // Every check comes before the write, so a rejected chunk never reaches the partial file.
  bool Receive(const char* data, size_t size) {
    lastReceived = Clock::now();
    if (options.cancel.stop_requested()) return Fail(DownloadFailure::Cancelled, "cancelled");
    if (!sizeChecked && !CheckAnnouncedSize()) return false;
    received += size;
    // The count already includes this chunk; a body of exactly maxBytes is still accepted.
    if (received > options.maxBytes) {
      return Fail(DownloadFailure::TooLarge,
                  fmt::format("the answer sends more than the limit of {}", ByteCountText(options.maxBytes)));
    }
    if (!CheckPrefix(data, size)) return false;
    if (auto written = body.Write(data, size); !written) {
      return Fail(DownloadFailure::StoreFailed, written.error().text);
    }
    const bool complete = announced > 0 && received >= announced;
    // The first chunk and the completing one are reported regardless of the interval.
    if (!reportedAt || complete || lastReceived - *reportedAt >= kProgressInterval) Report(lastReceived);
    return true;
  }

  void Report(Clock::time_point now) {
    if (!options.onProgress) return;
    const Clock::time_point since = reportedAt.value_or(started);
    const double seconds = std::chrono::duration<double>(now - since).count();
    // With 300,000 bytes at the last report and 800,000 now, 0.25 s later, the rate is 2,000,000
    // bytes per second. The first report measures from the start of the transfer, connecting
    // included.
    const double rate = seconds > 0 ? static_cast<double>(received - reportedBytes) / seconds : 0;
    reportedAt = now;
    reportedBytes = received;
    options.onProgress(core::TransferProgress{received, announced, rate});
  }

  // The last report of a body without an announced length, once the transfer has ended well.
  void ReportEnd() {
    // Skipped when the last chunk was already reported. An empty body, never reported so far, gets
    // its one report here.
    if (received != reportedBytes || !reportedAt) Report(Clock::now());
  }

  // The whole download may take the base time plus what the slowest accepted rate needs.
  Clock::duration TimeAllowed() const {
    // Without an announced length the allowance grows as bytes arrive.
    const uint64_t bytes = std::max(announced, received);
    // At the default 64 KiB per second, 64 MiB adds 1024 s to the base of 120 s. The lower bound
    // of 1 prevents a division by zero.
    const auto perBytes = std::chrono::milliseconds(bytes * 1000 / std::max<uint64_t>(options.minimumBytesPerSecond, 1));
    return options.overallTimeBase + perBytes;
  }

  // curl calls this through onProgress even while no data arrives, which is how a stall or a
  // cancel on a silent connection is noticed; Receive runs only when bytes come in.
  bool CheckProgress() {
    const auto now = Clock::now();
    if (options.cancel.stop_requested()) return Fail(DownloadFailure::Cancelled, "cancelled");
    if (now - lastReceived > options.stallTimeout) {
      return Fail(DownloadFailure::TimedOut, fmt::format("nothing received for {} ms", options.stallTimeout.count()));
    }
    if (now - started > TimeAllowed()) {
      return Fail(DownloadFailure::TimedOut,
                  fmt::format("not complete after {} s ({} received)",
                              std::chrono::duration_cast<std::chrono::seconds>(now - started).count(),
                              ByteCountText(received)));
    }
    return true;
  }
};

// Headers restart the stall clock too. Returning anything but the full size would make curl abort.
size_t onHeader(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->lastReceived = Clock::now();
  return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  // Only a 200 answer carries an export; stop reading anything else at once.
  if (transfer->Status() != kStatusOk) return 0;
  return transfer->Receive(data, size * count) ? size * count : 0;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->CheckProgress() ? 0 : 1;
}

// What a transfer that curl ended with `code` amounts to, when no callback recorded a failure.
DownloadError transportFailure(const core::CurlLibrary& api, CURLcode code, long status, const char* detail) {
  // curl may leave the error buffer empty; the general text for the code then stands in.
  std::string text = detail[0] != '\0' ? detail : api.easyStrerror(code);
  // The status goes before the code because onBody's refusal looks like a write error to curl: a
  // 503 with a body must end as ServiceFailed, not ConnectionLost.
  if (status != kStatusOk && status != 0) {
    return failure(statusFailure(status), status, fmt::format("unexpected status: {}", status));
  }
  // Must precede the test for status 0, since a connect timeout has no status either and would be
  // reported as NoConnection.
  if (code == CURLE_OPERATION_TIMEDOUT) return failure(DownloadFailure::TimedOut, status, text);
  if (status == 0) return failure(DownloadFailure::NoConnection, status, text);
  return failure(DownloadFailure::ConnectionLost, status, text);
}

// The complete body: a full decode, which checks the export's frame before anything else; only a
// body that decodes replaces the cache.
DownloadResult checkAndCommit(PartialFile& body) {
  if (body.Removed()) {
    return std::unexpected(failure(DownloadFailure::Cancelled, kStatusOk, "the program is ending"));
  }
  if (auto finished = body.Finish(); !finished) {
    return std::unexpected(failure(DownloadFailure::StoreFailed, kStatusOk, finished.error().text));
  }
  auto albums = Decode(body.Path().string());
  if (!albums) {
    return std::unexpected(failure(DownloadFailure::NotAnExport, kStatusOk,
                                   fmt::format("the answer does not decode: {}", albums.error().text)));
  }
  // The decoded albums still hold the file open through ArtFile when Commit runs.
  if (auto committed = body.Commit(); !committed) {
    return std::unexpected(failure(DownloadFailure::StoreFailed, kStatusOk, committed.error().text));
  }
  return std::move(*albums);
}

DownloadResult fetch(const std::string& uri, const std::string& collectionKey, const DownloadOptions& options) {
  const Result<const core::CurlLibrary*> api = core::Curl();
  if (!api) return std::unexpected(failure(DownloadFailure::NoConnection, 0, api.error().text));
  const core::CurlLibrary& lib = **api;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
  if (!curl) return std::unexpected(failure(DownloadFailure::NoConnection, 0, "cannot create a transfer"));
  // A line break in the key would smuggle further headers into the request.
  if (collectionKey.find_first_of("\r\n") != std::string::npos) {
    return std::unexpected(failure(DownloadFailure::KeyRefused, 0, "collection key contains a line break"));
  }

  std::string url = uri + kExportPath;
  // curl keeps only a pointer to this list, so it has to live until easyPerform returns.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
      lib.slistAppend(nullptr, (kKeyHeader + collectionKey).c_str()), lib.slistFreeAll);
  Transfer transfer(lib, curl.get(), options);
  // Starts zeroed because transportFailure reads the first character even when curl wrote nothing.
  char detail[CURL_ERROR_SIZE] = {};

  lib.easySetopt(curl.get(), CURLOPT_URL, url.c_str());
  lib.easySetopt(curl.get(), CURLOPT_HTTPGET, 1L);
  lib.easySetopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  // Keeps curl from using signals for its timeouts, which would not suit a background thread.
  lib.easySetopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  lib.easySetopt(curl.get(), CURLOPT_ERRORBUFFER, detail);
  lib.easySetopt(curl.get(), CURLOPT_HEADERFUNCTION, onHeader);
  lib.easySetopt(curl.get(), CURLOPT_HEADERDATA, &transfer);
  lib.easySetopt(curl.get(), CURLOPT_WRITEFUNCTION, onBody);
  lib.easySetopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  // curl leaves progress callbacks off by default; without this the stall, overall time and idle
  // cancel checks would not run.
  lib.easySetopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  lib.easySetopt(curl.get(), CURLOPT_XFERINFOFUNCTION, onProgress);
  lib.easySetopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);

  CURLcode code = lib.easyPerform(curl.get());
  long status = transfer.Status();

  if (status == kStatusNoContent) return std::unexpected(failure(DownloadFailure::CollectionEmpty, status, ""));
  // A recorded reason is more exact than curl's code, which would only tell that a callback
  // aborted.
  if (transfer.failed) return std::unexpected(*transfer.failed);
  if (code == CURLE_OK && status == kStatusOk) {
    transfer.ReportEnd();
    return checkAndCommit(transfer.body);
  }
  // Also reached with CURLE_OK, for example by a 401 without a body, or by a 302, as redirects are
  // not followed.
  return std::unexpected(transportFailure(lib, code, status, detail));
}

}  // namespace

DownloadResult GetFromAPI(const std::string& uri, const std::string& collectionKey, const DownloadOptions& options) {
  DownloadResult result = fetch(uri, collectionKey, options);
  if (!result && result.error().kind != DownloadFailure::CollectionEmpty) {
    core::Logf("Error fetching albums: {}, {}", core::Escape(result.error().detail), result.error().status);
  }
  return result;
}

}  // namespace mirolt::importer
