/*
 * Frames the value stream of an album list as an export file and takes the frame off again. Export
 * encodes first and then copies prefix, payload and suffix into one buffer; import checks both
 * markers before it hands the bytes between them to StreamReader. An encode or decode error goes
 * back to the caller as it came.
 */
#include "model/api/export-file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/api/stream-reader.h"
#include "model/api/stream-writer.h"

namespace mirolt::api {

Result<std::vector<uint8_t>> AlbumList::ExportAsBinary() const {
  StreamWriter writer;
  if (auto done = writer.Encode(*this); !done) return std::unexpected(done.error());
  const std::vector<uint8_t>& payload = writer.Bytes();
  std::vector<uint8_t> file(payload.size() + kExportPrefix.size() + kExportSuffix.size());
  auto end = std::copy(kExportPrefix.begin(), kExportPrefix.end(), file.begin());
  end = std::copy(payload.begin(), payload.end(), end);
  std::copy(kExportSuffix.begin(), kExportSuffix.end(), end);
  return file;
}

Result<AlbumList> ImportToAlbumList(std::span<const uint8_t> bytes, const ReadProgress& progress) {
  const size_t frame = kExportPrefix.size() + kExportSuffix.size();
  // Must precede the marker checks: with fewer than 12 bytes the suffix position or `bytes.size()
  // - frame` would wrap around.
  if (bytes.size() < frame) return Fail("data too short");
  if (std::memcmp(bytes.data(), kExportPrefix.data(), kExportPrefix.size()) != 0) {
    return Fail("invalid prefix");
  }
  if (std::memcmp(bytes.data() + bytes.size() - kExportSuffix.size(), kExportSuffix.data(),
                  kExportSuffix.size()) != 0) {
    return Fail("invalid suffix");
  }
  AlbumList list;
  ReadProgress fromFileStart;
  if (progress.reached) {
    // The reader counts from the first payload byte, so the prefix length is added: its offset 100
    // is 106 here.
    fromFileStart = {progress.every,
                     [&progress](size_t offset) { progress.reached(offset + kExportPrefix.size()); }};
  }
  StreamReader reader(bytes.subspan(kExportPrefix.size(), bytes.size() - frame), std::move(fromFileStart));
  if (auto done = reader.Decode(list); !done) return std::unexpected(done.error());
  return list;
}

}  // namespace mirolt::api
