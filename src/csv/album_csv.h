#pragma once

#include "model/api/album.h"

#include <span>
#include <string>

namespace mirolt::csv {

enum class TrackRows {
  No,   // one row per album
  Yes,  // one row per track, with its album's fields in front
};

// The albums as a CSV document with a header row (see AppendRecord). Numbers are written in the
// C locale (a point before decimals, no grouping); an album without tracks still has its row
// when tracks are listed, with the track fields empty.
std::string AlbumsCsv(std::span<const api::AlbumPtr> albums, TrackRows tracks);

}  // namespace mirolt::csv
