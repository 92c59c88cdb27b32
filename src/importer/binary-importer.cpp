#include "importer/binary-importer.h"

#include "core/log.h"
#include "core/regular-file.h"
#include "model/api/export-file.h"

namespace mirolt::importer {

Result<api::AlbumList> Decode(const std::string& fileName) {
  auto file = core::RegularFile::Open(fileName);
  if (!file) {
    core::Logf("Error reading file: {}", core::Escape(file.error().text));
    return std::unexpected(file.error());
  }
  auto list = api::ImportToAlbumList(*file);
  // A file rewritten in place while it was read may still decode, into a mix of old and new.
  if (auto unchanged = list ? file->CheckUnchanged() : Ok(); !unchanged) list = std::unexpected(unchanged.error());
  if (!list && file->ReadFailed()) core::Logf("Error reading file: {}", core::Escape(list.error().text));
  else if (!list) core::Logf("Error decoding file: {}", core::Escape(list.error().text));
  return list;
}

}  // namespace mirolt::importer
