/*
 * Asks a server for its latest version string over HTTP and decides whether it is newer than the
 * running program. CheckForUpdateAsync puts the blocking request on a background task, where
 * IsNewerVersionAvailable performs one libcurl transfer and onBody gathers the answer in a
 * Transfer on that call's stack. The text then goes through isNewer, which parses both versions
 * with splitVersion. Only a newer version is handed to the UI thread; a failed request is logged
 * and counts as "not newer".
 */
#include "updater/updater.h"

#include "core/curl_library.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "core/version.h"

#include <charconv>
#include <memory>

namespace mirolt::updater {

namespace {

constexpr long kStatusOk = 200;
constexpr const char* kVersionPath = "/mirolt-gui-version";

// The smallest piece libcurl reads at a time, so an overlong answer stops after little more
// than kMaxVersionBytes.
constexpr long kReadBufferBytes = 1024;

// What the write callback needs of the running request. It borrows the handle and the library, so
// it must stay alive until easyPerform returns.
struct Transfer {
  const core::CurlLibrary* api = nullptr;
  CURL* curl = nullptr;
  std::string body;
  size_t bytesRead = 0;
  bool tooLong = false;
};

// libcurl calls this for each piece of the body; returning a count other than the bytes offered
// makes it abort with a write error. The status is asked for first, so the text of an error page
// is never taken for a version.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  long status = 0;
  transfer->api->easyGetinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &status);
  if (status != kStatusOk) return 0;
  const size_t bytes = size * count;
  // Counted before the limit is tested, so a refused piece is included: 200 bytes followed by 100
  // give bytesRead 300 while body stays at 200.
  transfer->bytesRead += bytes;
  if (transfer->body.size() + bytes > kMaxVersionBytes) {
    // Taking less than offered ends the transfer.
    transfer->tooLong = true;
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A decimal integer with an optional sign and nothing else.
std::optional<int64_t> parsePart(std::string_view text) {
  std::string_view digits = text;
  // Takes off one sign at most, so "+-5" fails the digit test below.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // from_chars takes a minus sign but no plus sign.
  std::string_view number = text.front() == '-' ? text : digits;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Digits alone can still be too large: 9223372036854775808 is one past the int64_t range and is
  // refused here.
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace

VersionCheck IsNewerVersionAvailable(const std::string& uri, std::chrono::milliseconds limit) {
  const Result<const core::CurlLibrary*> api = core::Curl();
  if (!api) {
    core::Logf("Error fetching latest version from server: {}", core::Escape(api.error().text));
    return {};
  }
  const core::CurlLibrary& lib = **api;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
  if (!curl) {
    core::Logf("Error fetching latest version from server: {}", "cannot create a transfer");
    return {};
  }
  std::string url = uri + kVersionPath;
  Transfer transfer{.api = &lib, .curl = curl.get(), .body = {}};
  char detail[CURL_ERROR_SIZE] = {};

  lib.easySetopt(curl.get(), CURLOPT_URL, url.c_str());
  lib.easySetopt(curl.get(), CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for its timeouts, which are unsafe in a program with several
  // threads.
  lib.easySetopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  lib.easySetopt(curl.get(), CURLOPT_ERRORBUFFER, detail);
  lib.easySetopt(curl.get(), CURLOPT_WRITEFUNCTION, onBody);
  lib.easySetopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  // An answer that announces a longer body is refused before any of it is read.
  lib.easySetopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxVersionBytes));
  lib.easySetopt(curl.get(), CURLOPT_BUFFERSIZE, kReadBufferBytes);

  CURLcode code = lib.easyPerform(curl.get());
  long status = 0;
  lib.easyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);

  // Must come before the look at code: onBody aborts the body of, say, a 404, and the write error
  // would hide the status. Zero means that no response arrived, which the check of code below
  // reports.
  if (status != kStatusOk && status != 0) {
    core::Logf("Error fetching latest version from server: unexpected status: {}", status);
    return {};
  }
  if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
    core::Logf("Error fetching latest version from server: answer longer than {} bytes", kMaxVersionBytes);
    return {.newer = false, .serverVersion = {}, .bytesRead = transfer.bytesRead};
  }
  if (code != CURLE_OK) {
    core::Logf("Error fetching latest version from server: {}",
               core::Escape(detail[0] != '\0' ? detail : lib.easyStrerror(code)));
    return {};
  }
  // Judged while the body is still in place, since the next line moves it out.
  const bool newer = isNewer(transfer.body);
  return {.newer = newer, .serverVersion = std::move(transfer.body), .bytesRead = transfer.bytesRead};
}

void CheckForUpdateAsync(std::string uri, std::function<void(const std::string&)> onNewer,
                         std::chrono::milliseconds limit) {
  core::RunBlocking([uri = std::move(uri), onNewer = std::move(onNewer), limit] {
    VersionCheck check = IsNewerVersionAvailable(uri, limit);
    if (!check.newer) return;
    core::RunOnUi([onNewer, version = std::move(check.serverVersion)] { onNewer(version); });
  });
}

bool isNewer(std::string_view version) {
  auto server = splitVersion(version);
  if (!server) return false;
  auto current = splitVersion(kAppVersion);
  if (!current) return false;
  // Compares major, then minor, then patch as numbers, so 0.10.0 is newer than 0.9.0 although it
  // sorts lower as text.
  return *server > *current;
}

std::optional<Version> splitVersion(std::string_view version) {
  while (!version.empty() && version.back() == '\n') version.remove_suffix(1);

  size_t firstDot = version.find('.');
  if (firstDot == std::string_view::npos) return std::nullopt;
  size_t secondDot = version.find('.', firstDot + 1);
  if (secondDot == std::string_view::npos) return std::nullopt;

  auto major = parsePart(version.substr(0, firstDot));
  if (!major) return std::nullopt;
  auto minor = parsePart(version.substr(firstDot + 1, secondDot - firstDot - 1));
  if (!minor) return std::nullopt;
  auto patch = parsePart(version.substr(secondDot + 1));
  if (!patch) return std::nullopt;
  return Version{*major, *minor, *patch};
}

}  // namespace mirolt::updater
