/*
 * Makes album records in memory and reduces album lists to their titles, so a test can state its
 * input and the expected order briefly.
 */
#pragma once

#include "model/api/album.h"

#include <memory>
#include <string>
#include <vector>

namespace mirolt::test {

// A hand-made album: just the fields the figures read.
inline api::AlbumPtr MakeAlbum(std::string artist, std::string title, int64_t year, int dr,
                               std::string source = "CDROM", int tracks = 0) {
  auto album = std::make_shared<api::Album>();
  // Built before the moves below, which take the strings away; two albums alike in artist, title,
  // year and figure get the same ID.
  album->ID = artist + "/" + title + "/" + std::to_string(year) + "/" + std::to_string(dr);
  album->Artist = std::move(artist);
  album->Album = std::move(title);
  album->ReleaseYear = year;
  album->AverageDR = static_cast<int8_t>(dr);
  album->Source = std::move(source);
  for (int i = 0; i < tracks; ++i) album->Tracks.push_back(std::make_shared<api::Track>());
  return album;
}

inline std::vector<std::string> TitlesOf(const std::vector<api::AlbumPtr>& albums) {
  std::vector<std::string> titles;
  for (const auto& album : albums) titles.push_back(album->Album);
  return titles;
}

}  // namespace mirolt::test
