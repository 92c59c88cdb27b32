#include "model/api/export_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "model/api/stream_reader.h"
#include "model/api/stream_writer.h"
#include "model/api/value_stream.h"

namespace mirolt::api {
namespace {

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// An unsigned integer of the value stream read at `offset`, and the offset after it; nothing
// when it is no number or does not end before `end`.
struct ReadUint {
  uint64_t value = 0;
  uint64_t next = 0;
};
std::optional<ReadUint> uintAt(const core::ByteSource& file, uint64_t offset, uint64_t end) {
  if (offset >= end) return std::nullopt;
  std::array<uint8_t, 9> bytes{};
  const size_t available = static_cast<size_t>(std::min<uint64_t>(bytes.size(), end - offset));
  if (!file.ReadAt(offset, std::span(bytes).first(available))) return std::nullopt;
  if (bytes[0] < 0x80) return ReadUint{bytes[0], offset + 1};
  const size_t length = 256u - bytes[0];
  if (length > 8 || length >= available) return std::nullopt;
  uint64_t value = 0;
  for (size_t i = 1; i <= length; ++i) value = (value << 8) | bytes[i];
  return ReadUint{value, offset + 1 + length};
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

std::optional<uint64_t> AnnouncedExportSize(const core::ByteSource& file) {
  const uint64_t size = file.Size();
  std::array<uint8_t, kExportPrefix.size()> prefix{};
  if (size < prefix.size() || !file.ReadAt(0, prefix)) return std::nullopt;
  if (std::memcmp(prefix.data(), kExportPrefix.data(), prefix.size()) != 0) return std::nullopt;
  // Type definitions come first, each a message of its own, then the album list's message;
  // every message starts with its length.
  uint64_t at = kExportPrefix.size();
  for (int message = 0; message < kMaxFramedMessages; ++message) {
    const std::optional<ReadUint> length = uintAt(file, at, size);
    if (!length || length->value >= stream::kMaxMessageBytes) return std::nullopt;
    const uint64_t end = length->next + length->value;
    const uint64_t announced = end + kExportSuffix.size();
    // A type id below zero (an odd number on the wire) defines a type; the album list's own
    // message comes last and tells the whole size. A file cut among the definitions does not.
    const std::optional<ReadUint> typeId = uintAt(file, length->next, std::min(end, size));
    if (!typeId) return std::nullopt;
    const bool definition = (typeId->value & 1) != 0;
    if (!definition) return announced > size ? std::optional(announced) : std::nullopt;
    if (announced > size) return std::nullopt;
    at = end;
  }
  return std::nullopt;
}

}  // namespace mirolt::api
