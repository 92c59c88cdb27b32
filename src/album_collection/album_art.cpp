#include "album_collection/album_art.h"

#include "assets/jpeg_header.h"
#include "core/log.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirolt::collection {
namespace {

// The formats a cover may come in, recognised by their signatures. Other image plug-ins are not
// asked: some formats (TGA, WBMP) have no signature, and their readers take bytes that are no picture.
constexpr std::array<std::string_view, 6> kCoverFormats = {"jpeg", "png", "gif", "bmp", "ico", "tiff"};

constexpr uint8_t kBase64Skip = 64;     // carriage return and line feed
constexpr uint8_t kBase64Padding = 65;  // '='
constexpr uint8_t kBase64Invalid = 255;

constexpr std::array<uint8_t, 256> kBase64Values = [] {
  std::array<uint8_t, 256> values{};
  values.fill(kBase64Invalid);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) values[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
  values['\r'] = kBase64Skip;
  values['\n'] = kBase64Skip;
  values['='] = kBase64Padding;
  return values;
}();

// Decodes standard Base64 (RFC 4648 alphabet, padded to whole groups of four) in one pass,
// ignoring carriage returns and line feeds. Nothing for any other character, a short last group
// or text after the padding. A table-driven single pass keeps this small beside the image decoding.
std::optional<QByteArray> decodeBase64(std::string_view text) {
  QByteArray bytes(static_cast<qsizetype>(text.size() / 4 * 3), Qt::Uninitialized);
  char* out = bytes.data();
  uint32_t group = 0;
  int filled = 0;
  int padding = 0;
  bool ended = false;
  for (char c : text) {
    uint8_t value = kBase64Values[static_cast<uint8_t>(c)];
    if (value == kBase64Skip) continue;
    if (value == kBase64Invalid || ended) return std::nullopt;
    if (value == kBase64Padding) {
      if (filled < 2) return std::nullopt;
      ++padding;
      value = 0;
    } else if (padding > 0) {
      return std::nullopt;
    }
    group = group << 6 | value;
    if (++filled < 4) continue;
    *out++ = static_cast<char>(group >> 16);
    if (padding < 2) *out++ = static_cast<char>(group >> 8);
    if (padding < 1) *out++ = static_cast<char>(group);
    ended = padding > 0;
    group = 0;
    filled = 0;
  }
  if (filled != 0) return std::nullopt;
  bytes.truncate(out - bytes.data());
  return bytes;
}

// libjpeg decodes at 1/2, 1/4 or 1/8 of the size almost for free. Picks the smallest of those
// reductions whose sides are still at least minEdge, so the nearest-neighbour thumbnail made from
// it samples a picture that libjpeg has already averaged down, never one smaller than the thumbnail.
QSize reducedJpegSize(QSize full, int minEdge) {
  for (int denominator : {8, 4, 2}) {
    QSize reduced(full.width() / denominator, full.height() / denominator);
    if (reduced.width() >= minEdge && reduced.height() >= minEdge) return reduced;
  }
  return full;
}

// The size a picture is kept at: its shorter side `minEdge` pixels, never larger than it is.
QSize shownSize(QSize full, int minEdge) {
  const int shorter = std::min(full.width(), full.height());
  if (shorter <= minEdge) return full;
  const double scale = static_cast<double>(minEdge) / shorter;
  return {std::max(minEdge, static_cast<int>(std::ceil(full.width() * scale))),
          std::max(minEdge, static_cast<int>(std::ceil(full.height() * scale)))};
}

}  // namespace

std::expected<std::string, CoverTextFault> coverText(const api::Album& album, const core::ByteSource* file) {
  const api::FileRange& range = album.ArtInFile;
  if (!album.Art.empty() || range.Length == 0) return album.Art;
  if (file == nullptr) return std::unexpected(CoverTextFault{false, "no file to read the cover from"});
  if (range.Offset > file->Size() || range.Length > file->Size() - range.Offset) {
    return std::unexpected(CoverTextFault{false, "cover lies past the end of the file"});
  }
  std::string text(range.Length, '\0');
  auto read = file->ReadAt(range.Offset, {reinterpret_cast<uint8_t*>(text.data()), text.size()});
  if (auto same = file->CheckUnchanged(); !same) return std::unexpected(CoverTextFault{true, same.error().text});
  if (!read) return std::unexpected(CoverTextFault{false, read.error().text});
  return text;
}

std::optional<QImage> decodeAlbumArt(const api::Album& album, int minEdge) {
  return decodeAlbumArt(album.ID, album.Art, minEdge);
}

std::optional<QImage> decodeAlbumArt(const std::string& albumID, std::string_view uri, int minEdge) {
  size_t comma = uri.find(',');
  if (comma == std::string_view::npos) {
    core::Logf("decodeAlbumArt: no data URI comma separator for album {}", core::Quote(albumID));
    return std::nullopt;
  }

  std::optional<QByteArray> bytes = decodeBase64(uri.substr(comma + 1));
  if (!bytes) {
    core::Logf("decodeAlbumArt: failed to decode base64 for album {}: {}", core::Quote(albumID),
               "illegal base64 data");
    return std::nullopt;
  }

  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Covers are JPEGs nearly always; read as such, no other image plugin is loaded for them.
  if (!assets::NameJpegFormat(reader, *bytes)) reader.setDecideFormatFromContent(true);
  std::string format = reader.format().toStdString();
  if (std::find(kCoverFormats.begin(), kCoverFormats.end(), format) == kCoverFormats.end()) {
    core::Logf("decodeAlbumArt: failed to decode image for album {}: {}", core::Quote(albumID),
               "unknown format");
    return std::nullopt;
  }
  const QSize full = reader.size();
  if (format == "jpeg") {
    if (minEdge > 0 && full.isValid()) reader.setScaledSize(reducedJpegSize(full, minEdge));
  } else if (full.isValid()) {
    // Other formats decode whole before they are scaled: a picture past the budget would hold
    // more memory for a moment than the whole collection, for a cover shown a few hundred pixels wide.
    if (static_cast<qint64>(full.width()) * full.height() > kWholeDecodePixelBudget) {
      core::Logf("decodeAlbumArt: the cover of album {} is not shown: {} × {} pixels is more than a cover may have",
                 core::Quote(albumID), full.width(), full.height());
      return std::nullopt;
    }
    if (minEdge > 0) reader.setScaledSize(shownSize(full, minEdge));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    core::Logf("decodeAlbumArt: failed to decode image for album {}: invalid {} data", core::Quote(albumID),
               format);
    return std::nullopt;
  }
  return image;
}

QImage makeThumbnail(const QImage& image, int edge) {
  QImage source = image.convertToFormat(QImage::Format_RGBA8888);
  QImage thumbnail(edge, edge, QImage::Format_RGBA8888);
  const qsizetype sourceWidth = source.width();
  const qsizetype sourceHeight = source.height();
  // Sample at the centre of each destination pixel.
  std::vector<qsizetype> columns(edge);
  for (int x = 0; x < edge; ++x) columns[x] = (2 * x + 1) * sourceWidth / (2 * edge);
  for (int y = 0; y < edge; ++y) {
    const int row = static_cast<int>((2 * y + 1) * sourceHeight / (2 * edge));
    const auto* from = reinterpret_cast<const uint32_t*>(source.constScanLine(row));
    auto* to = reinterpret_cast<uint32_t*>(thumbnail.scanLine(y));
    for (int x = 0; x < edge; ++x) to[x] = from[columns[x]];
  }
  return thumbnail;
}

}  // namespace mirolt::collection
