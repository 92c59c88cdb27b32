#include "assets/catalogue.h"

#include "assets/images.h"

#include <mutex>

namespace mirolt::assets {
namespace {

constexpr std::string_view kPhotoExtension = ".jpg";

std::string withoutPhotoExtension(const std::string& fileName) {
  if (fileName.ends_with(kPhotoExtension)) return fileName.substr(0, fileName.size() - kPhotoExtension.size());
  return fileName;
}

std::vector<BackgroundImage> makeThumbnails() {
  std::vector<BackgroundImage> thumbnails;
  for (const BackgroundImage& photo : all()) {
    QImage square = photo.Image.scaled(ThumbnailSize, ThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGBA8888);
    thumbnails.push_back({photo.Name, std::move(square)});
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
