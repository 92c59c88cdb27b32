#include "importer/binary_importer.h"

#include "core/log.h"
#include "core/regular_file.h"
#include "model/api/export_file.h"

namespace mirolt::importer {

Result<api::AlbumList> Decode(const std::string& fileName) {
  auto file = core::RegularFile::Open(fileName);
  if (!file) {
    core::Logf("Error reading file: {}", core::Escape(file.error().text));
    return std::unexpected(file.error());
  }
  // The covers stay in the file, to be read from it when they are shown.
  auto list = api::ImportToAlbumList(*file, api::StreamReader::kDefaultBufferBytes, api::ArtText::LeaveInFile);
  if (!list && file->ReadFailed()) core::Logf("Error reading file: {}", core::Escape(list.error().text));
  else if (!list) core::Logf("Error decoding file: {}", core::Escape(list.error().text));
  if (list) list->ArtFile = std::make_shared<core::RegularFile>(std::move(*file));
  return list;
}

}  // namespace mirolt::importer
