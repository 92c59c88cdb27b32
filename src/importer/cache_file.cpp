/*
 * Works out where the download cache lies, whether a configured path means that same file, and
 * when a file was last written.
 */
#include "importer/cache_file.h"

#include "importer/api_importer.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace mirolt::importer {

std::filesystem::path CacheFileBeside(const std::string& configLocation) {
  std::error_code ec;
  std::filesystem::path config = std::filesystem::absolute(configLocation.empty() ? "." : configLocation, ec);
  // Without a configuration path the working folder itself is used. Started in /work,
  // "conf/a.json" leads to /work/conf.
  std::filesystem::path folder = configLocation.empty() ? config : config.parent_path();
  return (folder / kCacheFileName).lexically_normal();
}

bool NamesCacheFile(const std::string& filePath, const std::filesystem::path& cache) {
  if (filePath.empty()) return false;
  std::error_code ec;
  // Compares the files themselves, so a link to the cache matches as well.
  if (std::filesystem::equivalent(filePath, cache, ec)) return true;
  // Neither may exist yet (no download so far): compare where the names point.
  auto named = std::filesystem::weakly_canonical(std::filesystem::absolute(filePath, ec), ec);
  auto cached = std::filesystem::weakly_canonical(cache, ec);
  return !ec && named == cached;
}

std::string FileDateText(const std::filesystem::path& file) {
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min);
}

}  // namespace mirolt::importer
