#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "core/error.h"
#include "model/api/album.h"

namespace mirolt::api {

// Lets a caller follow a long read: `reached` is called with the offset reading has got to,
// each time it has moved at least `every` bytes on since the last call. Reading only moves
// forward, so the bytes before a reported offset are not needed again for speed (a caller that
// gives them back must still be able to produce them if they are read once more).
struct ReadProgress {
  size_t every = 0;
  std::function<void(size_t offset)> reached;
};

// Reads the typed binary value stream: definitions, then one AlbumList value. Fields are matched
// by name, so streams from other writers (other ids, other field order, extra fields of any kind,
// definitions that refer ahead) read the same. Everything the stream announces is checked against
// the bytes actually there before anything is allocated for it, and nothing past the stream is
// read. Messages after the value are ignored.
class StreamReader {
 public:
  explicit StreamReader(std::span<const uint8_t> stream, ReadProgress progress = {})
      : stream_(stream), progress_(std::move(progress)) {}

  // Fills the zero-valued target. On failure the target may be partly filled; drop it.
  Result<void> Decode(AlbumList& target);

 private:
  std::span<const uint8_t> stream_;
  ReadProgress progress_;
};

}  // namespace mirolt::api
