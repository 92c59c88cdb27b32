/*
 * Shared helpers for the model tests: comparisons that report each differing field of albums and
 * lists, a reader for hex fixtures and a small example list. The comparisons use gtest's ASSERT
 * macros, which leave only the helper itself, so a calling test carries on after a failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/api/album.h"

namespace mirolt::test {

// Field-by-field comparison: records are shared by pointer, so == on the lists would compare
// addresses.
inline void ExpectSameAlbum(const api::Album& a, const api::Album& b) {
  // ArtInFile is not compared, so an album whose cover was left in the file and filled in
  // afterwards still equals a copied one.
  EXPECT_EQ(a.ID, b.ID);
  EXPECT_EQ(a.Barcode, b.Barcode);
  EXPECT_EQ(a.Artist, b.Artist);
  EXPECT_EQ(a.Album, b.Album);
  EXPECT_EQ(a.Label, b.Label);
  EXPECT_EQ(a.Country, b.Country);
  EXPECT_EQ(a.Source, b.Source);
  EXPECT_EQ(a.CatalogNumber, b.CatalogNumber);
  EXPECT_EQ(a.Comment, b.Comment);
  EXPECT_EQ(a.DiscogsURL, b.DiscogsURL);
  EXPECT_EQ(a.BandcampURL, b.BandcampURL);
  EXPECT_EQ(a.DRLog, b.DRLog);
  EXPECT_EQ(a.Art, b.Art);
  EXPECT_EQ(a.LabelCode, b.LabelCode);
  EXPECT_EQ(a.ReleaseYear, b.ReleaseYear);
  EXPECT_EQ(a.AverageDR, b.AverageDR);
  EXPECT_EQ(a.MinimumDR, b.MinimumDR);
  EXPECT_EQ(a.MaximumDR, b.MaximumDR);
  EXPECT_EQ(a.InCollection, b.InCollection);
  ASSERT_EQ(a.Tracks.size(), b.Tracks.size());
  for (size_t i = 0; i < a.Tracks.size(); ++i) EXPECT_EQ(*a.Tracks[i], *b.Tracks[i]);
}

inline void ExpectSameList(const api::AlbumList& a, const api::AlbumList& b) {
  EXPECT_EQ(a.TotalAlbums, b.TotalAlbums);
  EXPECT_EQ(a.PageCount, b.PageCount);
  // Either both lists have export metadata or neither does; otherwise the next line could
  // dereference null.
  ASSERT_EQ(a.ExportMeta == nullptr, b.ExportMeta == nullptr);
  if (a.ExportMeta) EXPECT_EQ(*a.ExportMeta, *b.ExportMeta);
  ASSERT_EQ(a.Albums.size(), b.Albums.size());
  for (size_t i = 0; i < a.Albums.size(); ++i) ExpectSameAlbum(*a.Albums[i], *b.Albums[i]);
}

// A fixture of hex bytes separated by blanks; lines starting with '#' are comments.
inline std::vector<uint8_t> ReadHexFixture(const std::string& name) {
  std::ifstream file(std::string(MIROLT_FIXTURES_DIR) + "/" + name);
  // A file that cannot be opened is a non-fatal failure, and the caller gets an empty vector.
  EXPECT_TRUE(file) << name;
  std::vector<uint8_t> bytes;
  std::string line;
  while (std::getline(file, line)) {
    // The mark must be the first character; after a blank the line is read as data and std::stoul
    // throws on it.
    if (line.starts_with('#')) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return bytes;
}

// The album of the published value example: one track, every other field zero.
inline api::AlbumList ExampleList() {
  // Each call builds new records, so a test may change its album without affecting another list.
  auto track = std::make_shared<api::Track>();
  track->Name = "T";
  track->Peak = -0.5f;
  track->Average = -12.5f;
  track->Position = 1;
  track->DynamicRange = 12;
  auto album = std::make_shared<api::Album>();
  album->ID = "a1";
  album->Artist = "X";
  album->Album = "Y";
  album->Source = "CDROM";
  album->ReleaseYear = 1999;
  album->AverageDR = 12;
  album->Tracks.push_back(track);
  api::AlbumList list;
  list.TotalAlbums = 1;
  list.Albums.push_back(album);
  return list;
}

}  // namespace mirolt::test
