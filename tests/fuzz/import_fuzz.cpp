// Feeds arbitrary bytes to the export file reader. Besides crashes and sanitizer reports it
// checks one property: whatever the reader accepts, the writer writes again, and reading that
// back and writing it once more gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/api/export-file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto list = mirolt::api::ImportToAlbumList(std::span(data, size));
  if (!list) return 0;
  auto first = list->ExportAsBinary();
  if (!first) std::abort();
  auto again = mirolt::api::ImportToAlbumList(*first);
  if (!again) std::abort();
  auto second = again->ExportAsBinary();
  if (!second || *second != *first) std::abort();
  return 0;
}
