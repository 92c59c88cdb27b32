#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/byte_sink.h"
#include "core/error.h"
#include "model/api/album.h"
#include "model/api/value_stream.h"

namespace mirolt::api {

// Writes the typed binary value stream. Encode() writes a whole AlbumList (definitions, then the
// value) the way the service's own writer does; the message-level calls below let a caller write
// any stream of the format, such as the definitions of another producer.
//
// A writer keeps its bytes for Bytes(), or, made with a sink, hands them on as it goes: each
// message once it ends, and a message that grows past `spillBytes` in pieces while it is still
// written, behind a gap that its length fills at the end. Its memory then stays bounded however
// long the stream.
class StreamWriter {
 public:
  // From 16 MiB up to 4 GiB a message's length takes five bytes, so the gap in front of a message
  // spilled at this size is wide enough unless the message reaches 4 GiB.
  static constexpr size_t kSpillBytes = size_t{1} << 24;

  StreamWriter() = default;
  explicit StreamWriter(core::ByteSink& sink, size_t spillBytes = kSpillBytes)
      : sink_(&sink), spillBytes_(spillBytes) {}

  // Definitions of every type the list uses, then one value message. Call on a fresh writer.
  Result<void> Encode(const AlbumList& list);
  // The same for a list whose albums are made while it is written: `head` gives the list's own
  // fields (its Albums are not read), and `nextAlbum` is called `albumCount` times for the albums
  // in order; an album need live only until the next call. The bytes are those Encode gives for
  // the whole list.
  using AlbumSource = std::function<AlbumPtr()>;
  Result<void> Encode(const AlbumList& head, size_t albumCount, const AlbumSource& nextAlbum);

  // Definition messages.
  Result<void> DefineRecord(int64_t id, std::string_view name,
                            std::span<const stream::FieldEntry> fields);
  Result<void> DefineList(int64_t id, std::string_view name, int64_t element);
  Result<void> DefineArray(int64_t id, std::string_view name, int64_t element, int64_t length);
  Result<void> DefineMap(int64_t id, std::string_view name, int64_t key, int64_t element);
  Result<void> DefineEncoded(stream::DefinitionKind kind, int64_t id, std::string_view name);

  // A message built piece by piece: BeginMessage, the Put calls, EndMessage.
  void BeginMessage();
  Result<void> EndMessage();
  void PutUint(uint64_t value);
  void PutInt(int64_t value);
  void PutBool(bool value) { PutUint(value ? 1 : 0); }
  void PutFloat(double value);
  void PutBytes(std::string_view bytes);
  // Bytes copied into the message as they stand, such as a definition carried inside a
  // dynamically typed value.
  void PutRaw(std::span<const uint8_t> bytes);

  // The stream so far; empty for a writer with a sink.
  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t> TakeBytes() { return std::move(out_); }

 private:
  void beginDefinition(int64_t id, stream::DefinitionKind kind);
  void putHeader(std::string_view name, int64_t id);
  Result<void> endDefinition();
  Result<void> spillLongMessage();
  Result<void> endSpilledMessage();

  std::vector<uint8_t> out_;
  std::vector<uint8_t> message_;
  core::ByteSink* sink_ = nullptr;
  size_t spillBytes_ = kSpillBytes;
  // Where the open message's length goes in the sink and how many bytes were left for it, once
  // the message has been spilled; how much of the message the sink holds.
  uint64_t lengthAt_ = 0;
  size_t lengthBytes_ = 0;
  uint64_t spilled_ = 0;
};

}  // namespace mirolt::api
