#pragma once

#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <optional>

namespace mirolt::assets {

// The pixel size a JPEG stream declares in its frame header, read from the markers alone: no
// image plugin is loaded and no pixel is decoded, which keeps this cheap enough for the start-up
// path. Nothing when the bytes are not a JPEG stream, end before the frame header, or declare an
// empty picture.
std::optional<QSize> JpegFrameSize(const QByteArray& bytes);

// Names the JPEG format to `reader` when `bytes` are a JPEG stream, so that it loads the JPEG
// plugin alone; left to itself, a reader recognises bytes by trying its plugins in turn, loading
// each (and the libraries behind it: TIFF, WebP, colour management, …) until one knows them.
// Other bytes are left to be recognised as before. Whether the format was named.
bool NameJpegFormat(QImageReader& reader, const QByteArray& bytes);

}  // namespace mirolt::assets
