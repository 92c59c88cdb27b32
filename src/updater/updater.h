#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mirolt::updater {

// The longest the version request may take. The check only decides whether to show a toast, so
// a slow service must never hold anything up for long.
inline constexpr std::chrono::milliseconds kVersionRequestLimit{10'000};

// The longest answer taken for a version. A version is three numbers and perhaps a line feed or
// two; whatever is longer is not one, and reading stops as soon as the answer is known to be
// longer, so a service that sends megabytes costs no more than a version does.
inline constexpr size_t kMaxVersionBytes = 256;

struct VersionCheck {
  bool newer = false;
  std::string serverVersion;  // the body exactly as received, trailing line feeds included
  size_t bytesRead = 0;       // of the body, before the check stopped reading
};

// Asks `uri + "/mirolt-gui-version"` for the latest release and compares it with kAppVersion.
// Blocking. Any failure (transport, a status other than 200, the time limit, an answer longer
// than kMaxVersionBytes) is logged as "Error fetching latest version from server: <error>" and
// yields {false, ""}.
VersionCheck IsNewerVersionAvailable(const std::string& uri,
                                     std::chrono::milliseconds limit = kVersionRequestLimit);

// Runs IsNewerVersionAvailable on a background task and, only when the service has a newer
// version, hands its text to onNewer on the UI thread. Returns at once.
void CheckForUpdateAsync(std::string uri, std::function<void(const std::string& serverVersion)> onNewer,
                         std::chrono::milliseconds limit = kVersionRequestLimit);

struct Version {
  int64_t major = 0;
  int64_t minor = 0;
  int64_t patch = 0;
  auto operator<=>(const Version&) const = default;
};

// True when version parses and is greater than kAppVersion, compared part by part as numbers.
bool isNewer(std::string_view version);

// Parses "major.minor.patch" after removing trailing line feeds (only those). Each part is a
// decimal integer with an optional sign; the third part takes everything after the second dot.
std::optional<Version> splitVersion(std::string_view version);

}  // namespace mirolt::updater
