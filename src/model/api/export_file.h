#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/error.h"
#include "model/api/album.h"
#include "model/api/stream_reader.h"
#include "model/api/stream_writer.h"

namespace mirolt::api {

// An export file is "MIROLT", the value stream of one AlbumList, then "251225". There is no
// length, version or checksum: the two markers are the whole frame.
constexpr std::string_view kExportPrefix = "MIROLT";
constexpr std::string_view kExportSuffix = "251225";

// Writes the export file of a list whose albums are made while it is written, into `sink` as it
// goes: `head` gives the list's own fields and `nextAlbum` its `albumCount` albums in order (see
// StreamWriter::Encode). The bytes are those ExportAsBinary gives for the whole list.
Result<void> WriteExportFile(core::ByteSink& sink, const AlbumList& head, size_t albumCount,
                             const StreamWriter::AlbumSource& nextAlbum);

// Reads an export file. Errors, first failing check wins: "data too short" (under 12 bytes),
// "invalid prefix", "invalid suffix", then the value stream's own error or the source's read
// error. Bytes after the first value are not read. A source that is not in memory is read
// through a buffer of `bufferBytes` (see StreamReader).
//
// A source that changed while it was read (see ByteSource::CheckUnchanged) fails the decode.
//
// With ArtText::LeaveInFile the covers are not copied: each album's Art stays empty and its
// ArtInFile says where the data URI lies in the file. The caller sets ArtFile.
enum class ArtText { Copy, LeaveInFile };
Result<AlbumList> ImportToAlbumList(const core::ByteSource& file,
                                    size_t bufferBytes = StreamReader::kDefaultBufferBytes,
                                    ArtText art = ArtText::Copy);
Result<AlbumList> ImportToAlbumList(std::span<const uint8_t> bytes, ArtText art = ArtText::Copy);

// The size an export file would have, by the lengths its own messages announce, when those run
// past its end: a file cut short (a copy or download broken off) that ImportToAlbumList refuses
// with "invalid suffix". Nothing for a file that is not cut short or whose frame cannot be
// followed that far (no prefix, a length that is no number, no album list within the first
// kMaxFramedMessages messages).
constexpr int kMaxFramedMessages = 4096;
std::optional<uint64_t> AnnouncedExportSize(const core::ByteSource& file);

}  // namespace mirolt::api
