/*
 * Turns albums into CSV text. Albums and tracks become lists of strings in the order of the two
 * header lists, and AppendRecord quotes and joins them. When tracks are listed, an album's fields
 * are built once and repeated in front of each of its tracks.
 */
#include "csv/album_csv.h"

#include "csv/csv_writer.h"

#include <fmt/format.h>

#include <vector>

namespace mirolt::csv {
namespace {

const std::vector<std::string> kAlbumHeader{
    "Artist",        "Album",     "Release Year", "Source", "Label",      "Catalog Number",
    "Barcode",       "Label Code", "Country",     "Average DR", "Minimum DR", "Maximum DR",
    "Tracks",        "Discogs URL", "Bandcamp URL", "ID"};
const std::vector<std::string> kTrackHeader{"Position", "Track", "DR", "Peak dB", "Average dB"};

// Only position ties a value to its column, so order and count must match kAlbumHeader.
std::vector<std::string> albumFields(const api::Album& album) {
  return {album.Artist,
          album.Album,
          fmt::format("{}", album.ReleaseYear),
          album.SourceFriendly(),
          album.Label,
          album.CatalogNumber,
          album.Barcode,
          album.LabelCode,
          album.Country,
          fmt::format("{}", album.AverageDR),
          fmt::format("{}", album.MinimumDR),
          fmt::format("{}", album.MaximumDR),
          fmt::format("{}", album.Tracks.size()),
          album.DiscogsURL,
          album.BandcampURL,
          album.ID};
}

// {fmt} formats numbers without a locale unless asked to, so the decimal mark is always a point.
std::vector<std::string> trackFields(const api::Track& track) {
  // Same order as kTrackHeader. The levels get two decimals, so -0.5 is written as -0.50.
  return {fmt::format("{}", track.Position), track.Name, fmt::format("{}", track.DynamicRange),
          fmt::format("{:.2f}", track.Peak), fmt::format("{:.2f}", track.Average)};
}

// Takes front by value and extends that copy, so the caller can use the same album fields for the
// next track.
std::vector<std::string> joined(std::vector<std::string> front, const std::vector<std::string>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

}  // namespace

// The album pointers are dereferenced without a check and must not be null.
std::string AlbumsCsv(std::span<const api::AlbumPtr> albums, TrackRows tracks) {
  std::string out;
  if (tracks == TrackRows::No) {
    AppendRecord(out, kAlbumHeader);
    for (const api::AlbumPtr& album : albums) AppendRecord(out, albumFields(*album));
    return out;
  }
  AppendRecord(out, joined(kAlbumHeader, kTrackHeader));
  // Five empty fields after the sixteen album fields keep such a row at the header's 21 columns.
  const std::vector<std::string> noTrack(kTrackHeader.size());
  for (const api::AlbumPtr& album : albums) {
    const std::vector<std::string> front = albumFields(*album);
    if (album->Tracks.empty()) AppendRecord(out, joined(front, noTrack));
    for (const auto& track : album->Tracks) {
      // Track pointers may be null; such an entry gives no row.
      if (track) AppendRecord(out, joined(front, trackFields(*track)));
    }
  }
  return out;
}

}  // namespace mirolt::csv
