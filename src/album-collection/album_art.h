#pragma once

#include "model/api/album.h"

#include <QImage>

#include <optional>

namespace mirolt::collection {

// Decodes the cover of an album from its data URI (the Base64 text after the first comma). Logs
// why and returns nothing when the text or the picture is broken. With minEdge > 0 a JPEG may be
// decoded at a reduced size whose sides stay at least minEdge pixels; other formats decode whole.
std::optional<QImage> decodeAlbumArt(const api::Album& album, int minEdge = 0);

// Scales the whole image into an edge × edge RGBA8888 picture by nearest-neighbour sampling,
// without keeping the aspect ratio.
QImage makeThumbnail(const QImage& image, int edge);

}  // namespace mirolt::collection
