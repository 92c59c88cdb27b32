// Feeds arbitrary bytes to the export file reader. Besides crashes and sanitizer reports it
// checks two properties: reading through a small buffer (as files are read) gives the same
// outcome as reading from memory; and whatever the reader accepts, the writer writes again, and
// reading that back and writing it once more gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/byte_source.h"
#include "model/api/export_file.h"

namespace {

// The bytes, but only by copying them out piece by piece, as from a file.
class ReadOnly final : public mirolt::core::ByteSource {
 public:
  explicit ReadOnly(std::span<const uint8_t> bytes) : memory_(bytes) {}
  uint64_t Size() const override { return memory_.Size(); }
  mirolt::Result<void> ReadAt(uint64_t offset, std::span<uint8_t> into) const override {
    return memory_.ReadAt(offset, into);
  }

 private:
  mirolt::core::MemoryBytes memory_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span bytes(data, size);
  auto list = mirolt::api::ImportToAlbumList(bytes);
  auto buffered = mirolt::api::ImportToAlbumList(ReadOnly(bytes), 16);
  if (list.has_value() != buffered.has_value()) std::abort();
  if (!list) {
    if (list.error() != buffered.error()) std::abort();
    return 0;
  }
  auto first = list->ExportAsBinary();
  if (!first) std::abort();
  if (buffered->ExportAsBinary() != first) std::abort();
  auto again = mirolt::api::ImportToAlbumList(*first);
  if (!again) std::abort();
  auto second = again->ExportAsBinary();
  if (!second || *second != *first) std::abort();
  return 0;
}
