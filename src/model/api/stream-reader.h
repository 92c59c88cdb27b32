#pragma once

#include <cstdint>
#include <span>

#include "core/error.h"
#include "model/api/album.h"

namespace mirolt::api {

// Reads the typed binary value stream: definitions, then one AlbumList value. Fields are matched
// by name, so streams from other writers (other ids, other field order, extra fields of any kind,
// definitions that refer ahead) read the same. Everything the stream announces is checked against
// the bytes actually there before anything is allocated for it, and nothing past the stream is
// read. Messages after the value are ignored.
class StreamReader {
 public:
  explicit StreamReader(std::span<const uint8_t> stream) : stream_(stream) {}

  // Fills the zero-valued target. On failure the target may be partly filled; drop it.
  Result<void> Decode(AlbumList& target);

 private:
  std::span<const uint8_t> stream_;
};

}  // namespace mirolt::api
