#pragma once

#include "model/api/album.h"

#include <QColor>
#include <QImage>

#include <string>

namespace mirolt::test {

// A picture split into four quadrants: red top left, green top right, blue bottom left, white
// bottom right, so scaling and orientation show in a few pixels.
QImage QuadrantImage(int width, int height);

// The image encoded in the given Qt format ("PNG", "JPEG", "BMP", …).
QByteArray Encode(const QImage& image, const char* format);

// "data:image/png;base64," style text for the bytes, with the given part before the comma.
std::string DataUri(const QByteArray& bytes, const std::string& head = "data:image/png;base64");

api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, std::string art = {},
                        int64_t releaseYear = 2000);

}  // namespace mirolt::test
