#pragma once

#include "core/byte_source.h"
#include "model/api/album.h"

#include <QImage>

#include <expected>
#include <optional>
#include <string>

namespace mirolt::collection {

// Why the data URI of a cover could not be read from the export file.
struct CoverTextFault {
  bool fileChanged = false;  // the file is no longer the one the album was decoded from
  std::string text;
};

// The album's cover as a data URI: its Art text, or, where decoding left the cover in the export
// file, the bytes read from `file` at ArtInFile. The file is checked after the read, so bytes of
// a file rewritten since decoding are never taken for a cover. An album without a cover gives
// an empty text.
std::expected<std::string, CoverTextFault> coverText(const api::Album& album, const core::ByteSource* file);

// Decodes the cover of an album from its data URI (the Base64 text after the first comma). Logs
// why and returns nothing when the text or the picture is broken. With minEdge > 0 a JPEG may be
// decoded at a reduced size whose sides stay at least minEdge pixels, and other formats are kept
// scaled down to their shorter side being minEdge. A picture of another format with more than
// kWholeDecodePixelBudget pixels is refused, with one log line, before it is decoded.
// What a cover that cannot be decoded at a reduced size may have: 25 megapixels, 100 MB decoded.
inline constexpr qint64 kWholeDecodePixelBudget = 25'000'000;

std::optional<QImage> decodeAlbumArt(const std::string& albumID, std::string_view dataUri, int minEdge = 0);
std::optional<QImage> decodeAlbumArt(const api::Album& album, int minEdge = 0);

// Scales the whole image into an edge × edge RGBA8888 picture by nearest-neighbour sampling,
// without keeping the aspect ratio.
QImage makeThumbnail(const QImage& image, int edge);

}  // namespace mirolt::collection
