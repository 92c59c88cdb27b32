#pragma once

namespace mirolt::config {

// The service's API base URL used when the configuration names none: HTTPS, a version path
// segment, no trailing slash.
inline constexpr const char* kDefaultApiBaseUrl = "https://api.mirolt.net/v1";

// The service's web site, where the user copies the collection key from.
inline constexpr const char* kServiceWebDomain = "mirolt.net";

}  // namespace mirolt::config
