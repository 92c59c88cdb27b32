#include "importer/binary-importer.h"

#include "core/log.h"
#include "importer/file-bytes.h"
#include "model/api/export-file.h"

namespace mirolt::importer {
namespace {

// How often the bytes already decoded are given back while a file is read.
constexpr size_t kReleaseEvery = 4 << 20;

}  // namespace

Result<api::AlbumList> Decode(const std::string& fileName) {
  auto file = FileBytes::Open(fileName);
  if (!file) {
    core::Logf("Error reading file: {}", file.error().text);
    return std::unexpected(file.error());
  }
  const api::ReadProgress giveBackReadBytes{kReleaseEvery,
                                            [&file](size_t offset) { file->ReleaseBefore(offset); }};
  auto list = api::ImportToAlbumList(file->Bytes(), giveBackReadBytes);
  if (!list) core::Logf("Error decoding file: {}", list.error().text);
  return list;
}

}  // namespace mirolt::importer
