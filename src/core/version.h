#pragma once

namespace mirolt {

// The application version: reported by -version, in the application metadata, compared by the
// update check and shown on the about page.
inline constexpr const char* kAppVersion = "0.8.1";
inline constexpr int kAppBuildNumber = 3;

}  // namespace mirolt
