#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

namespace mirolt::assets {

// The pixel size a JPEG stream declares in its frame header, read from the markers alone: no
// image plugin is loaded and no pixel is decoded, which keeps this cheap enough for the start-up
// path. Nothing when the bytes are not a JPEG stream, end before the frame header, or declare an
// empty picture.
std::optional<QSize> JpegFrameSize(const QByteArray& bytes);

}  // namespace mirolt::assets
