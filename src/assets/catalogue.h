#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace mirolt::assets {

// Edge of the square thumbnails offered for choosing a background.
inline constexpr int ThumbnailSize = 128;

struct BackgroundImage {
  std::string Name;  // file name without ".jpg"
  QImage Image;      // non-premultiplied RGBA (QImage::Format_RGBA8888)
};

// Every decodable built-in photograph at full size, sorted by file name. Files that fail to
// read or decode are skipped silently. Decodes all of them on every call: use Thumbnails().
std::vector<BackgroundImage> all();

// 128 × 128 squeezed thumbnails of the photographs of all(), each decoded straight at thumbnail
// size, one after another. Computed on the first call (later and concurrent callers wait for it)
// and returned as the same list ever after. Call it off the UI thread.
const std::vector<BackgroundImage>& Thumbnails();

}  // namespace mirolt::assets
