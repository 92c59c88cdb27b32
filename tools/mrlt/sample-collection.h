#pragma once

#include <cstdint>
#include <string>

#include "core/byte_sink.h"
#include "core/error.h"
#include "model/api/album.h"

namespace mirolt::tools {

struct SampleOptions {
  int artists = 40;
  int albums = 120;
  uint64_t seed = 1;
  int coverSize = 600;  // 0: albums without art
  int threads = 2;      // cover drawing; the result does not depend on it
};

// A realistic collection made from the seed alone: the same options give the same records.
// Covers are procedurally drawn JPEGs in data URIs.
api::AlbumList MakeSampleCollection(const SampleOptions& options);

// The export file of the same collection, written into `sink` album by album as the albums are
// made, so that memory stays bounded however many there are. The bytes are those of
// MakeSampleCollection(options).ExportAsBinary().
Result<void> WriteSampleFile(core::ByteSink& sink, const SampleOptions& options);

}  // namespace mirolt::tools
