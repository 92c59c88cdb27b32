#pragma once

#include <cstdint>
#include <string>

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

// One cover as JPEG bytes, determined by the seed.
std::string DrawCoverJpeg(uint64_t seed, int size);

}  // namespace mirolt::tools
