#include "importer/partial_file.h"

#include "core/process.h"

#include <fmt/format.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

namespace mirolt::importer {
namespace {

constexpr const char* kPartSuffix = ".part";

Error fileSystemError(std::string_view operation, const std::filesystem::path& path, int code) {
  return Error(fmt::format("{} {}: {}", operation, path.string(),
                           std::error_code(code, std::generic_category()).message()));
}

// The partial files that exist right now, so that the end of the program can remove them.
struct LiveParts {
  std::mutex mutex;
  std::set<std::filesystem::path> paths;
};

LiveParts& liveParts() {
  static LiveParts* parts = new LiveParts;  // never destroyed: threads may outlive static destruction
  return *parts;
}

uint64_t randomSuffix() {
  static std::mutex randomMutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(randomMutex);
  return random();
}

// The process ID at the start of a partial file's name past the destination's ("123-….part"),
// if it has one.
std::optional<int64_t> ownerOf(std::string_view rest) {
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos) return std::nullopt;
  int64_t id = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || id > (INT64_MAX - 9) / 10) return std::nullopt;
    id = id * 10 + (c - '0');
  }
  return id;
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path destination) : m_destination(std::move(destination)) {}

PartialFile::~PartialFile() { discard(); }

Result<void> PartialFile::open() {
  // The owner's process ID in the name tells a later run which files nobody writes any more.
  std::filesystem::path path = m_destination;
  path += fmt::format(".{}-{:016x}{}", core::ThisProcessId(), randomSuffix(), kPartSuffix);
  {
    std::lock_guard lock(liveParts().mutex);
    liveParts().paths.insert(path);
  }
  // Owner-only while partial; exclusive, so that no two downloads share a file.
  m_file = core::CreateOwnerOnlyFile(path);
  if (m_file == nullptr) {
    int error = errno;
    std::lock_guard lock(liveParts().mutex);
    liveParts().paths.erase(path);
    return std::unexpected(fileSystemError("open", m_destination, error));
  }
  m_path = std::move(path);
  return Ok();
}

Result<void> PartialFile::Write(const char* data, size_t size) {
  if (m_file == nullptr && m_path.empty()) {
    if (auto opened = open(); !opened) return opened;
  }
  if (m_file == nullptr) return std::unexpected(fileSystemError("write", m_destination, EBADF));
  if (size > 0 && std::fwrite(data, 1, size, m_file) != size) {
    return std::unexpected(fileSystemError("write", m_destination, errno));
  }
  return Ok();
}

Result<void> PartialFile::Finish() {
  if (auto opened = Write(nullptr, 0); !opened) return opened;
  bool flushed = std::fflush(m_file) == 0;
  int flushError = errno;
  bool closed = std::fclose(m_file) == 0;
  int closeError = errno;
  m_file = nullptr;
  if (!flushed || !closed) {
    return std::unexpected(fileSystemError("write", m_destination, flushed ? closeError : flushError));
  }
  return Ok();
}

Result<void> PartialFile::Commit() {
  std::error_code ec;
  std::filesystem::permissions(m_path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               ec);
  std::lock_guard lock(liveParts().mutex);
  // Gone from the list: the program is ending and has removed the file.
  if (liveParts().paths.erase(m_path) == 0) return std::unexpected(fileSystemError("rename", m_destination, ENOENT));
  std::filesystem::rename(m_path, m_destination, ec);
  if (ec) {
    liveParts().paths.insert(m_path);
    return std::unexpected(fileSystemError("rename", m_destination, ec.value()));
  }
  m_path.clear();
  return Ok();
}

bool PartialFile::Removed() const {
  if (m_path.empty()) return false;
  std::lock_guard lock(liveParts().mutex);
  return !liveParts().paths.contains(m_path);
}

void PartialFile::discard() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  if (m_path.empty()) return;
  std::lock_guard lock(liveParts().mutex);
  if (liveParts().paths.erase(m_path) > 0) {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  m_path.clear();
}

void RemovePartialDownloads() {
  std::lock_guard lock(liveParts().mutex);
  for (const auto& path : liveParts().paths) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  liveParts().paths.clear();
}

int ClearStalePartialDownloads(const std::filesystem::path& destination, std::chrono::seconds quietFor) {
  const std::filesystem::path folder = destination.parent_path().empty() ? "." : destination.parent_path();
  const std::string prefix = destination.filename().string() + ".";
  const auto now = std::filesystem::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(kPartSuffix)) continue;
    std::error_code entryError;
    if (!entry.is_regular_file(entryError)) continue;
    // A file whose writer has ended goes at once; one without an owner in its name, or whose
    // owner still runs, once nobody has written it for a while.
    const std::optional<int64_t> owner = ownerOf(name.substr(prefix.size()));
    const bool ownerEnded = owner && !core::ProcessRuns(*owner);
    auto written = entry.last_write_time(entryError);
    if (!ownerEnded && (entryError || now - written < quietFor)) continue;
    if (std::filesystem::remove(entry.path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace mirolt::importer
