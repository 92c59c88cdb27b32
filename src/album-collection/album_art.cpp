#include "album-collection/album_art.h"

#include "core/log.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace mirolt::collection {
namespace {

// The signatures that covers may carry. Other image plug-ins are not consulted: some of them
// (TGA, WBMP) claim almost any bytes as theirs.
constexpr std::array<std::string_view, 6> kCoverFormats = {"jpeg", "png", "gif", "bmp", "ico", "tiff"};

// Standard Base64 (RFC 4648 alphabet, padded to a multiple of four) with carriage returns and
// line feeds ignored. Returns the encoded text without line breaks, or nothing when it is not valid.
std::optional<QByteArray> strictBase64Text(std::string_view text) {
  QByteArray encoded;
  if (text.find_first_of("\r\n") == std::string_view::npos) {
    encoded = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
  } else {
    encoded.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
      if (c != '\r' && c != '\n') encoded.append(c);
    }
  }
  if (encoded.size() % 4 != 0) return std::nullopt;
  qsizetype padding = 0;
  if (encoded.endsWith("==")) {
    padding = 2;
  } else if (encoded.endsWith('=')) {
    padding = 1;
  }
  for (qsizetype i = 0; i < encoded.size() - padding; ++i) {
    char c = encoded[i];
    bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!alphabet) return std::nullopt;
  }
  return encoded;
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

}  // namespace

std::optional<QImage> decodeAlbumArt(const api::Album& album, int minEdge) {
  std::string_view uri = album.Art;
  size_t comma = uri.find(',');
  if (comma == std::string_view::npos) {
    core::Logf("decodeAlbumArt: no data URI comma separator for album {}", core::Quote(album.ID));
    return std::nullopt;
  }

  std::optional<QByteArray> encoded = strictBase64Text(uri.substr(comma + 1));
  QByteArray bytes;
  if (encoded) {
    auto decoded = QByteArray::fromBase64Encoding(*encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) bytes = std::move(*decoded);
    else encoded.reset();
  }
  if (!encoded) {
    core::Logf("decodeAlbumArt: failed to decode base64 for album {}: {}", core::Quote(album.ID),
               "illegal base64 data");
    return std::nullopt;
  }

  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  std::string format = reader.format().toStdString();
  if (std::find(kCoverFormats.begin(), kCoverFormats.end(), format) == kCoverFormats.end()) {
    core::Logf("decodeAlbumArt: failed to decode image for album {}: {}", core::Quote(album.ID),
               "unknown format");
    return std::nullopt;
  }
  if (minEdge > 0 && format == "jpeg" && reader.size().isValid()) {
    reader.setScaledSize(reducedJpegSize(reader.size(), minEdge));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    core::Logf("decodeAlbumArt: failed to decode image for album {}: invalid {} data", core::Quote(album.ID),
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
    const auto* from = reinterpret_cast<const uint32_t*>(source.constScanLine(static_cast<int>((2 * y + 1) * sourceHeight / (2 * edge))));
    auto* to = reinterpret_cast<uint32_t*>(thumbnail.scanLine(y));
    for (int x = 0; x < edge; ++x) to[x] = from[columns[x]];
  }
  return thumbnail;
}

}  // namespace mirolt::collection
