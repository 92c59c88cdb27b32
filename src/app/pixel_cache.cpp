#include "app/pixel_cache.h"

#include "app/user_folders.h"
#include "config/file_replace.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace mirolt::app {
namespace {

constexpr std::array<char, 8> kMagic = {'M', 'R', 'L', 'T', 'P', 'I', 'X', '1'};
constexpr const char* kFileExtension = ".pixels";
// Pixels start at a multiple of this, past the header and the key, as the raster code likes.
constexpr int64_t kPixelAlignment = 64;
constexpr int kMaxSide = 1 << 15;

// What the file starts with; the key's bytes follow it, then the pixels.
struct Header {
  std::array<char, 8> magic{};
  uint32_t keyBytes = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t format = 0;
  int64_t bytesPerLine = 0;
};

// Formats whose pixels are the whole image: no colour table, four bytes a pixel.
bool keepable(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return true;
    default: return false;
  }
}

int64_t pixelOffset(uint32_t keyBytes) {
  const int64_t end = static_cast<int64_t>(sizeof(Header)) + keyBytes;
  return (end + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

bool describesImage(const Header& header, int64_t fileSize) {
  if (!keepable(static_cast<QImage::Format>(header.format))) return false;
  if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide) return false;
  if (header.bytesPerLine < int64_t{header.width} * 4 || header.bytesPerLine % 4 != 0) return false;
  return fileSize == pixelOffset(header.keyBytes) + header.bytesPerLine * header.height;
}

void unmapWithFile(void* file) { delete static_cast<QFile*>(file); }

}  // namespace

std::filesystem::path PixelCache::fileOf(std::string_view slot) const {
  return m_folder / (std::string(slot) + kFileExtension);
}

QImage PixelCache::Load(std::string_view slot, std::string_view key) const {
  if (!Keeps()) return QImage();
  auto file = std::make_unique<QFile>(QString::fromStdString(fileOf(slot).string()));
  if (!file->open(QIODevice::ReadOnly)) return QImage();
  const int64_t size = file->size();
  if (size < static_cast<int64_t>(sizeof(Header))) return QImage();
  // Mapped, not read: the pixels are paged in as they are drawn, straight from the page cache.
  const uchar* bytes = file->map(0, size);
  if (bytes == nullptr) return QImage();
  Header header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.magic != kMagic || header.keyBytes != key.size() || !describesImage(header, size)) return QImage();
  if (std::memcmp(bytes + sizeof header, key.data(), key.size()) != 0) return QImage();
  // The image owns the file from here: its last copy unmaps and closes it.
  return QImage(bytes + pixelOffset(header.keyBytes), header.width, header.height, header.bytesPerLine,
                static_cast<QImage::Format>(header.format), unmapWithFile, file.release());
}

bool PixelCache::Save(std::string_view slot, std::string_view key, const QImage& image) const {
  if (!Keeps() || image.isNull() || !keepable(image.format())) return false;
  std::error_code failed;
  std::filesystem::create_directories(m_folder, failed);
  if (failed) return false;
  Header header;
  header.magic = kMagic;
  header.keyBytes = static_cast<uint32_t>(key.size());
  header.width = image.width();
  header.height = image.height();
  header.format = image.format();
  header.bytesPerLine = image.bytesPerLine();
  const std::string padding(pixelOffset(header.keyBytes) - sizeof header - key.size(), '\0');

  const auto bytesOf = [](const void* data, qsizetype length) {
    return std::string_view(static_cast<const char*>(data), static_cast<size_t>(length));
  };
  return config::ReplaceFile(fileOf(slot).string(),
                             {bytesOf(&header, sizeof header), key, padding,
                              bytesOf(image.constBits(), image.sizeInBytes())},
                             config::FileAccess::KeepExisting)
      .has_value();
}

std::filesystem::path PixelCacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

std::string BuildStamp() {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", failed);
  if (failed) return {};
  const auto size = std::filesystem::file_size(executable, failed);
  if (failed) return {};
  const auto modified = std::filesystem::last_write_time(executable, failed);
  if (failed) return {};
  return std::to_string(size) + " " + std::to_string(modified.time_since_epoch().count()) + " Qt " + qVersion();
}

}  // namespace mirolt::app
