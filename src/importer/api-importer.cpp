/*
 * Downloads a collection export over HTTP with libcurl and puts it in place as a complete file.
 * GetFromAPI sets up one blocking transfer, and curl calls back into onHeader, onBody and
 * onProgress, which share a Transfer through their user pointer. Body bytes go to a PartialFile,
 * while the callbacks note storage errors and stalls. After the transfer, status, stored error and
 * curl code together decide between committing the file and returning an error; without a commit,
 * the partial file is removed.
 */
#include "importer/api-importer.h"

#include "core/curl-ready.h"
#include "core/log.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

namespace mirolt::importer {

namespace {

constexpr long kStatusOk = 200;
constexpr long kStatusNoContent = 204;
constexpr const char* kExportPath = "/export";
constexpr const char* kKeyHeader = "X-Collection-Key: ";

// The code is an errno value, hence the generic category.
Error fileSystemError(std::string_view operation, const std::filesystem::path& path, int code) {
  return Error(fmt::format("{} {}: {}", operation, path.string(),
                           std::error_code(code, std::generic_category()).message()));
}

// The body on its way to the destination: a file of its own beside the destination, renamed over
// it only once it is complete. Removed again when it is dropped without being committed.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path destination) : m_destination(std::move(destination)) {}
  ~PartialFile() {
    // Closed before removal, because Windows does not remove a file that is still open this way.
    if (m_file != nullptr) std::fclose(m_file);
    if (!m_path.empty()) {
      std::error_code ignored;
      std::filesystem::remove(m_path, ignored);
    }
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  Result<void> Write(const char* data, size_t size) {
    // Opened on the first write, so an answer without a body, such as a 204, creates no file.
    if (m_file == nullptr) {
      if (auto opened = open(); !opened) return opened;
    }
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) {
      return std::unexpected(fileSystemError("write", m_destination, errno));
    }
    return Ok();
  }

  Result<void> Commit() {
    // Writing nothing still opens the file, so a 200 answer with an empty body is stored as an
    // empty file.
    if (auto opened = Write(nullptr, 0); !opened) return opened;
    bool flushed = std::fflush(m_file) == 0;
    // Each errno is saved at once, as the next call may overwrite it. The file is closed even when
    // flushing failed, and the flush error is reported first.
    int flushError = errno;
    bool closed = std::fclose(m_file) == 0;
    int closeError = errno;
    // fclose releases the stream even when it fails, so the destructor must not close it again.
    m_file = nullptr;
    if (!flushed || !closed) {
      return std::unexpected(fileSystemError("write", m_destination, flushed ? closeError : flushError));
    }
    std::error_code ec;
    std::filesystem::permissions(m_path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ec);
    // This call resets ec, so failing to set the permissions does not fail the commit. If the
    // rename fails, m_path is still set and the destructor removes the file.
    std::filesystem::rename(m_path, m_destination, ec);
    if (ec) return std::unexpected(fileSystemError("rename", m_destination, ec.value()));
    m_path.clear();
    return Ok();
  }

 private:
  Result<void> open() {
    // One generator serves all downloads in the process, so drawing from it needs the lock.
    static std::mutex randomMutex;
    static std::mt19937_64 random{std::random_device{}()};
    uint64_t suffix;
    {
      std::lock_guard lock(randomMutex);
      suffix = random();
    }
    std::filesystem::path path = m_destination;
    // Appended to the full name, which keeps the file in the destination's folder: a suffix of 255
    // adds ".00000000000000ff.part".
    path += fmt::format(".{:016x}.part", suffix);
    // "x": fail rather than share a file with another download.
    m_file = std::fopen(path.string().c_str(), "wbx");
    if (m_file == nullptr) return std::unexpected(fileSystemError("open", m_destination, errno));
    // Set only after the open succeeded, so the destructor never removes a file that this object
    // did not create.
    m_path = std::move(path);
    return Ok();
  }

  std::filesystem::path m_destination;
  std::filesystem::path m_path;
  std::FILE* m_file = nullptr;
};

// What the callbacks and GetFromAPI share during one transfer. It borrows the curl handle and must
// outlive curl_easy_perform.
struct Transfer {
  Transfer(CURL* handle, const DownloadOptions& options)
      : curl(handle), body(options.destination), stallTimeout(options.stallTimeout) {}

  CURL* curl;
  PartialFile body;
  std::optional<Error> storeError;
  // Starts at construction, so time spent connecting also counts towards a stall.
  std::chrono::steady_clock::time_point lastReceived = std::chrono::steady_clock::now();
  std::chrono::milliseconds stallTimeout;
  bool stalled = false;

  long Status() const {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
};

// Headers count as received data too, so an answer whose body is slow to start gets the full stall
// time from its last header.
size_t onHeader(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->lastReceived = std::chrono::steady_clock::now();
  return size * count;
}

// Returning less than the size offered makes curl abort with a write error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->lastReceived = std::chrono::steady_clock::now();
  // Only a 200 answer carries an export; stop reading anything else at once.
  if (transfer->Status() != kStatusOk) return 0;
  if (auto written = transfer->body.Write(data, size * count); !written) {
    // Kept here because curl itself would report only a general write error.
    transfer->storeError = written.error();
    return 0;
  }
  return size * count;
}

// curl calls this regularly even when no data arrives, which is what lets a silent connection be
// noticed. A non-zero result aborts the transfer; with the default limit of 60 s, 59 s of silence
// passes and 61 s does not.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (std::chrono::steady_clock::now() - transfer->lastReceived > transfer->stallTimeout) {
    transfer->stalled = true;
    return 1;
  }
  return 0;
}

}  // namespace

Result<void> GetFromAPI(const std::string& uri, const std::string& collectionKey,
                        const DownloadOptions& options) {
  core::EnsureCurlReady();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    core::Logf("Error fetching albums: {}, {}", "cannot create a transfer", 0);
    return Fail("connection error");
  }
  // A line break in the key would smuggle further headers into the request.
  if (collectionKey.find_first_of("\r\n") != std::string::npos) {
    core::Logf("Error fetching albums: {}, {}", "collection key contains a line break", 0);
    return Fail("connection error");
  }

  std::string url = uri + kExportPath;
  // curl does not copy the header list, so it has to live until the transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, (kKeyHeader + collectionKey).c_str()), &curl_slist_free_all);
  Transfer transfer(curl.get(), options);
  // Starts empty, so an untouched buffer can be told from a message by curl.
  char detail[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  // Keeps curl from using signals for its timeouts, which would not suit a background thread.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  // Without this, curl would never call onProgress.
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);

  CURLcode code = curl_easy_perform(curl.get());
  // Read even when the transfer failed, since an answer refused by onBody ends with a curl error
  // but still has a status.
  long status = transfer.Status();

  if (status == kStatusNoContent) return Fail("collection empty");
  if (transfer.storeError) return std::unexpected(*transfer.storeError);
  // Both are needed: a 200 answer that breaks off halfway has the status but not CURLE_OK.
  if (code == CURLE_OK && status == kStatusOk) return transfer.body.Commit();

  std::string reason;
  // The status goes before curl's own message, because stopping a 404 body in onBody would
  // otherwise show up as a write error. Status 0 means no answer arrived. Redirects are not
  // followed, so a 301 ends here as well.
  if (status != kStatusOk && status != 0) {
    reason = fmt::format("unexpected status: {}", status);
  } else if (transfer.stalled) {
    reason = fmt::format("nothing received for {} ms", options.stallTimeout.count());
  } else {
    reason = detail[0] != '\0' ? detail : curl_easy_strerror(code);
  }
  // The cause goes to the log only; the caller gets one fixed text.
  core::Logf("Error fetching albums: {}, {}", core::Escape(reason), status);
  return Fail("connection error");
}

}  // namespace mirolt::importer
