#pragma once

#include <filesystem>
#include <string>

namespace mirolt::importer {

// Where downloads are kept: the cache file beside the configuration file, as an absolute path,
// so that it is found whatever the working folder of a later start. A relative configuration
// path is taken from the working folder now.
std::filesystem::path CacheFileBeside(const std::string& configLocation);

// True when `filePath` (absolute, or relative to the working folder) names the file at `cache`.
bool NamesCacheFile(const std::string& filePath, const std::filesystem::path& cache);

// The time the file was last written, in local time as "2026-12-15 23:40"; empty when unknown.
std::string FileDateText(const std::filesystem::path& file);

}  // namespace mirolt::importer
