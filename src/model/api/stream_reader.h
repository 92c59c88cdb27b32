#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/byte_source.h"
#include "core/error.h"
#include "model/api/album.h"

namespace mirolt::api {

// Reads the typed binary value stream: definitions, then one AlbumList value. Fields are matched
// by name, so streams from other writers (other ids, other field order, extra fields of any kind,
// definitions that refer ahead) read the same. Everything the stream announces is checked against
// the bytes actually there before anything is allocated for it, everything decoded stays within
// a ceiling set by the stream's size (see kDecodedBytesPerStreamByte), and nothing past the
// stream is read. Messages after the value are ignored.
//
// A source that is not in memory is read forward through one buffer of `bufferBytes`; texts
// longer than that are read straight into their own memory. The reader never holds the whole
// input.
class StreamReader {
 public:
  static constexpr size_t kDefaultBufferBytes = size_t{1} << 20;
  // Room for the longest integer and its neighbours.
  static constexpr size_t kSmallestBufferBytes = 16;

  // What becomes of texts that may stay where they lie (the covers, most of a file's bytes):
  // copied into their records, or left in the source with only their place recorded.
  enum class Texts { Copy, LeaveInFile };

  // Reads the stream that lies in [begin, end) of `source`, which must outlive the reader.
  // Places of texts left in the source are offsets in `source`.
  StreamReader(const core::ByteSource& source, uint64_t begin, uint64_t end,
               size_t bufferBytes = kDefaultBufferBytes, Texts texts = Texts::Copy);
  // Reads a stream held in memory.
  explicit StreamReader(std::span<const uint8_t> stream);
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Fills the zero-valued target. On failure the target may be partly filled; drop it.
  Result<void> Decode(AlbumList& target);

 private:
  core::MemoryBytes memory_;
  const core::ByteSource& source_;
  uint64_t begin_;
  uint64_t end_;
  size_t bufferBytes_;
  Texts texts_ = Texts::Copy;
};

}  // namespace mirolt::api
