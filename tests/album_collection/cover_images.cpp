/*
 * Builds small in-memory fixtures: a picture of known colours, its encoded bytes, the data URI
 * text around them, and an album that can carry such text as its art. Tests can chain them, since
 * each result fits an argument of the next.
 */
#include "album_collection/cover_images.h"

#include <QBuffer>
#include <QPainter>

namespace mirolt::test {

QImage QuadrantImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  QPainter painter(&image);
  // Rounded down, so the right and bottom quadrants take the odd pixel: a width of 5 splits into 2
  // and 3.
  int halfWidth = width / 2;
  int halfHeight = height / 2;
  painter.fillRect(0, 0, halfWidth, halfHeight, Qt::red);
  painter.fillRect(halfWidth, 0, width - halfWidth, halfHeight, Qt::green);
  painter.fillRect(0, halfHeight, halfWidth, height - halfHeight, Qt::blue);
  painter.fillRect(halfWidth, halfHeight, width - halfWidth, height - halfHeight, Qt::white);
  return image;
}

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

std::string DataUri(const QByteArray& bytes, const std::string& head) {
  return head + "," + bytes.toBase64().toStdString();
}

api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, std::string art, int64_t releaseYear) {
  auto album = std::make_shared<api::Album>();
  album->ID = id;
  album->Artist = artist;
  album->Album = "Album " + id;
  album->Art = std::move(art);
  album->ReleaseYear = releaseYear;
  return album;
}

}  // namespace mirolt::test
