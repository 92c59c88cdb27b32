#include "model/api/export_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "model/api/stream_reader.h"
#include "model/api/stream_writer.h"

namespace mirolt::api {
namespace {

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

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

Result<void> WriteExportFile(core::ByteSink& sink, const AlbumList& head, size_t albumCount,
                             const StreamWriter::AlbumSource& nextAlbum) {
  if (auto done = sink.Append(bytesOf(kExportPrefix)); !done) return done;
  StreamWriter writer(sink);
  if (auto done = writer.Encode(head, albumCount, nextAlbum); !done) return done;
  return sink.Append(bytesOf(kExportSuffix));
}

Result<AlbumList> ImportToAlbumList(const core::ByteSource& file, size_t bufferBytes, ArtText art) {
  const size_t frame = kExportPrefix.size() + kExportSuffix.size();
  if (file.Size() < frame) return Fail("data too short");
  auto matches = [&file](uint64_t offset, std::string_view marker) -> Result<bool> {
    std::array<uint8_t, kExportPrefix.size()> bytes{};
    static_assert(kExportPrefix.size() == kExportSuffix.size());
    if (auto read = file.ReadAt(offset, bytes); !read) return std::unexpected(read.error());
    return std::memcmp(bytes.data(), marker.data(), marker.size()) == 0;
  };
  auto prefix = matches(0, kExportPrefix);
  if (!prefix) return std::unexpected(prefix.error());
  if (!*prefix) return Fail("invalid prefix");
  auto suffix = matches(file.Size() - kExportSuffix.size(), kExportSuffix);
  if (!suffix) return std::unexpected(suffix.error());
  if (!*suffix) return Fail("invalid suffix");
  AlbumList list;
  const auto texts = art == ArtText::LeaveInFile ? StreamReader::Texts::LeaveInFile : StreamReader::Texts::Copy;
  StreamReader reader(file, kExportPrefix.size(), file.Size() - kExportSuffix.size(), bufferBytes, texts);
  if (auto done = reader.Decode(list); !done) return std::unexpected(done.error());
  // A file rewritten in place while it was read may still decode, into a mix of old and new.
  if (auto unchanged = file.CheckUnchanged(); !unchanged) return std::unexpected(unchanged.error());
  return list;
}

Result<AlbumList> ImportToAlbumList(std::span<const uint8_t> bytes, ArtText art) {
  return ImportToAlbumList(core::MemoryBytes(bytes), StreamReader::kDefaultBufferBytes, art);
}

}  // namespace mirolt::api
