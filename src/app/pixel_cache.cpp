/*
 * Stores an image in one file per slot, laid out as a fixed header, the key, zero padding and then
 * the raw pixel lines. Save hands these pieces to one file replacement, and Load checks the file's
 * size, header and key before it reads the pixels. Both take the start of the pixels from
 * pixelOffset, so a change to the layout has to reach both. Whatever does not match ends in a null
 * image.
 */
#include "app/pixel_cache.h"

#include "app/user_folders.h"
#include "core/file_replace.h"
#include "core/regular_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace mirolt::app {
namespace {

// Header is stored as raw memory, so a change to its fields or their order needs a new value here;
// otherwise older files could pass the check and be misread.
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

// Rounds the end of the key up to a multiple of 64. The header takes 32 bytes, so a 40-byte key
// ends at 72 and the pixels start at 128; a 32-byte key ends at 64 and they start right there.
int64_t pixelOffset(uint32_t keyBytes) {
  const int64_t end = static_cast<int64_t>(sizeof(Header)) + keyBytes;
  return (end + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

bool describesImage(const Header& header, int64_t fileSize) {
  if (!keepable(static_cast<QImage::Format>(header.format))) return false;
  if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide) return false;
  if (header.bytesPerLine < int64_t{header.width} * 4 || header.bytesPerLine % 4 != 0) return false;
  // The size must match to the byte, so a file cut short or with bytes added is refused. For 100 ×
  // 50 pixels at 400 bytes a line behind a 40-byte key that is 128 + 20000 = 20128.
  return fileSize == pixelOffset(header.keyBytes) + header.bytesPerLine * header.height;
}

template <typename T>
std::span<uint8_t> writableBytesOf(T& value) {
  return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

// Reads the pixels into an image of their own; a line of the file may be longer than the image's.
QImage readPixels(const core::RegularFile& file, const Header& header) {
  QImage image(header.width, header.height, static_cast<QImage::Format>(header.format));
  if (image.isNull()) return QImage();
  const uint64_t start = pixelOffset(header.keyBytes);
  if (image.bytesPerLine() == header.bytesPerLine) {
    const std::span<uint8_t> all(image.bits(), static_cast<size_t>(image.sizeInBytes()));
    return file.ReadAt(start, all) ? image : QImage();
  }
  // Only the pixels of each line are copied, without its tail: at width 100 and 512 bytes a line
  // in the file, row 2 starts 1024 bytes in and 400 bytes are read.
  const size_t lineBytes = static_cast<size_t>(header.width) * 4;
  for (int y = 0; y < header.height; ++y) {
    if (!file.ReadAt(start + y * header.bytesPerLine, {image.scanLine(y), lineBytes})) return QImage();
  }
  return image;
}

}  // namespace

std::filesystem::path PixelCache::fileOf(std::string_view slot) const {
  return m_folder / (std::string(slot) + kFileExtension);
}

QImage PixelCache::Load(std::string_view slot, std::string_view key) const {
  if (!Keeps()) return QImage();
  const auto file = core::RegularFile::Open(fileOf(slot).string());
  if (!file) return QImage();
  const auto size = static_cast<int64_t>(file->Size());
  Header header;
  if (size < static_cast<int64_t>(sizeof header) || !file->ReadAt(0, writableBytesOf(header))) return QImage();
  // The key's length is compared here first, so the buffer below takes its size from the caller's
  // key and not from a number in the file.
  if (header.magic != kMagic || header.keyBytes != key.size() || !describesImage(header, size)) return QImage();
  std::string keptKey(key.size(), '\0');
  if (!file->ReadAt(sizeof header, {reinterpret_cast<uint8_t*>(keptKey.data()), keptKey.size()}) || keptKey != key) {
    return QImage();
  }
  QImage image = readPixels(*file, header);
  // Rewritten in place while it was read: the pixels may mix two images.
  if (image.isNull() || !file->CheckUnchanged()) return QImage();
  return image;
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
  // Fills the gap between key and pixels: 128 - 32 - 40 = 56 zero bytes for a 40-byte key.
  const std::string padding(pixelOffset(header.keyBytes) - sizeof header - key.size(), '\0');

  const auto bytesOf = [](const void* data, qsizetype length) {
    return std::string_view(static_cast<const char*>(data), static_cast<size_t>(length));
  };
  return core::ReplaceFile(fileOf(slot).string(),
                           {bytesOf(&header, sizeof header), key, padding,
                            bytesOf(image.constBits(), image.sizeInBytes())},
                           core::FileAccess::KeepExisting)
      .has_value();
}

std::filesystem::path PixelCacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace mirolt::app
