#include "assets/catalogue.h"

#include "assets/images.h"
#include "assets/jpeg_header.h"

#include <QBuffer>
#include <QImageReader>

#include <optional>

namespace mirolt::assets {
namespace {

constexpr std::string_view kPhotoExtension = ".jpg";

std::string withoutPhotoExtension(const std::string& fileName) {
  if (fileName.ends_with(kPhotoExtension)) return fileName.substr(0, fileName.size() - kPhotoExtension.size());
  return fileName;
}

// Decodes one photograph straight at thumbnail size: the JPEG decoder reduces while it decodes,
// so the full-size pixels (8 MB for a 1920 × 1080 photograph) never exist.
std::optional<QImage> decodeThumbnail(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  NameJpegFormat(reader, bytes);
  reader.setScaledSize(QSize(ThumbnailSize, ThumbnailSize));
  QImage square = reader.read();
  if (square.isNull()) return std::nullopt;
  return square.convertToFormat(QImage::Format_RGBA8888);
}

// One photograph at a time, so at most one file's bytes are held at once.
std::vector<BackgroundImage> makeThumbnails() {
  std::vector<BackgroundImage> thumbnails;
  for (const std::string& fileName : Images.List()) {
    if (!fileName.ends_with(kPhotoExtension)) continue;
    auto bytes = Images.ReadFile(fileName);
    if (!bytes) continue;
    if (auto square = decodeThumbnail(*bytes)) thumbnails.push_back({withoutPhotoExtension(fileName), std::move(*square)});
  }
  return thumbnails;
}

}  // namespace

std::vector<BackgroundImage> all() {
  std::vector<BackgroundImage> images;
  for (const std::string& fileName : Images.List()) {
    auto bytes = Images.ReadFile(fileName);
    if (!bytes) continue;
    QImage decoded = QImage::fromData(*bytes);
    if (decoded.isNull()) continue;
    images.push_back({withoutPhotoExtension(fileName), decoded.convertToFormat(QImage::Format_RGBA8888)});
  }
  return images;
}

const std::vector<BackgroundImage>& Thumbnails() {
  // A function-local static is initialised exactly once; concurrent first callers block
  // until it is ready.
  static const std::vector<BackgroundImage> thumbnails = makeThumbnails();
  return thumbnails;
}

}  // namespace mirolt::assets
