#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "model/api/album.h"
#include "model/api/value_stream.h"

namespace mirolt::api {

// Writes the typed binary value stream. Encode() writes a whole AlbumList (definitions, then the
// value) the way the service's own writer does; the message-level calls below let a caller write
// any stream of the format, such as the definitions of another producer.
class StreamWriter {
 public:
  // Definitions of every type the list uses, then one value message. Call on a fresh writer.
  Result<void> Encode(const AlbumList& list);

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

  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t> TakeBytes() { return std::move(out_); }

 private:
  void beginDefinition(int64_t id, stream::DefinitionKind kind);
  void putHeader(std::string_view name, int64_t id);
  Result<void> endDefinition();

  std::vector<uint8_t> out_;
  std::vector<uint8_t> message_;
};

}  // namespace mirolt::api
