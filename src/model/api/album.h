#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/error.h"

namespace mirolt::api {

// The records of a collection as the service exports it. The field names are part of the export
// format: the value stream matches fields by these names.

struct Track {
  std::string ID;
  std::string Name;
  float Peak = 0;
  float Average = 0;
  int8_t Position = 0;
  int8_t DynamicRange = 0;

  bool operator==(const Track&) const = default;
};

// Where some bytes lie in the export file a record was decoded from.
struct FileRange {
  uint64_t Offset = 0;  // from the file's first byte
  uint64_t Length = 0;

  bool operator==(const FileRange&) const = default;
};

struct Album {
  std::string ID;
  std::string Barcode;
  std::string Artist;
  std::string Album;
  std::string Label;
  std::string Country;
  std::string Source;
  std::string CatalogNumber;
  std::string Comment;
  std::string DiscogsURL;
  std::string BandcampURL;
  std::string DRLog;
  std::string Art;  // the cover as a data URI; empty when decoding left it in the file
  std::string LabelCode;
  int64_t ReleaseYear = 0;
  int8_t AverageDR = 0;
  int8_t MinimumDR = 0;
  int8_t MaximumDR = 0;
  bool InCollection = false;
  std::vector<std::shared_ptr<Track>> Tracks;
  // Where the cover's data URI lies in AlbumList::ArtFile when decoding left it there; not part
  // of the export format.
  FileRange ArtInFile;

  // The display name of Source: "CD", "SHM-CD", "SACD", "DVD-Audio", "Blu-ray", "Download"
  // for the sources the viewer knows (the match is exact and case-sensitive), any other value
  // as written ("VINYL"), and "Unknown" when there is none.
  std::string SourceFriendly() const;
};

struct ExportMeta {
  int64_t ExportDate = 0;
  std::string Version;
  std::string Username;
  std::string Hash;

  bool operator==(const ExportMeta&) const = default;
};

// Albums are shared by reference between the collection's maps and the pages; nothing changes a
// record after decoding.
using AlbumPtr = std::shared_ptr<Album>;

struct AlbumList {
  int64_t TotalAlbums = 0;
  int64_t PageCount = 0;
  std::shared_ptr<::mirolt::api::ExportMeta> ExportMeta;  // may be absent
  std::vector<AlbumPtr> Albums;
  // The export file that the albums' ArtInFile ranges point into; absent when every cover was
  // copied into its record. Not part of the export format.
  std::shared_ptr<const core::ByteSource> ArtFile;

  // The export file of this list: "MIROLT", the value stream, "251225". Fails when a list holds
  // an absent record or a message would be too large. Defined in export_file.cpp.
  Result<std::vector<uint8_t>> ExportAsBinary() const;
};

}  // namespace mirolt::api
