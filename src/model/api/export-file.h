#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "model/api/album.h"
#include "model/api/stream-reader.h"

namespace mirolt::api {

// An export file is "MIROLT", the value stream of one AlbumList, then "251225". There is no
// length, version or checksum: the two markers are the whole frame.
constexpr std::string_view kExportPrefix = "MIROLT";
constexpr std::string_view kExportSuffix = "251225";

// Reads an export file's bytes. Errors, first failing check wins: "data too short" (under 12
// bytes), "invalid prefix", "invalid suffix", then the value stream's own error. Bytes after the
// first value are not read. Progress offsets count from the start of `bytes`.
Result<AlbumList> ImportToAlbumList(std::span<const uint8_t> bytes, const ReadProgress& progress = {});

}  // namespace mirolt::api
