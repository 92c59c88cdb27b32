#pragma once

#include "core/error.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace mirolt::importer {

// A download on its way to its destination: a file of its own beside the destination
// ("<destination>.<process ID>-<random>.part", readable by its owner only), renamed over the destination only once it is complete and
// checked. Removed again when it is dropped without being committed, and by
// RemovePartialDownloads when the program ends while the download still runs.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path destination);
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Appends bytes, creating the file on the first call.
  Result<void> Write(const char* data, size_t size);
  // Flushes and closes the file (creating an empty one if nothing was written) so it can be read
  // back; Commit or the destructor follow.
  Result<void> Finish();
  // Puts the finished file in place of the destination.
  Result<void> Commit();

  // True once RemovePartialDownloads has taken the file away.
  bool Removed() const;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  Result<void> open();
  void discard();

  std::filesystem::path m_destination;
  std::filesystem::path m_path;
  std::FILE* m_file = nullptr;
};

// Removes the partial files of every download still running, which then fail. For the end of
// the program: threads still downloading are abandoned, and their files must not stay behind.
void RemovePartialDownloads();

// Removes partial files that earlier runs left beside `destination`: those whose process has
// ended, and those nobody has written for longer than `quietFor` (a running download writes far
// more often). Returns how many.
int ClearStalePartialDownloads(const std::filesystem::path& destination, std::chrono::seconds quietFor);

}  // namespace mirolt::importer
