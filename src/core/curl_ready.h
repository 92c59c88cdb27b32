#pragma once

#include <curl/curl.h>

#include <mutex>

namespace mirolt::core {

// libcurl's global set-up is not safe to race, and the download and the update check start
// together: one flag for the whole process (an inline function's static is shared by every
// file that includes this). Only code that links libcurl includes this header.
inline void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace mirolt::core
