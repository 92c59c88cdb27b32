#include "model/api/album.h"

namespace mirolt::api {

std::string Album::SourceFriendly() const {
  if (Source == "CDROM") return "CD";
  if (Source == "SHMCD") return "SHM-CD";
  if (Source == "SACD") return "SACD";
  if (Source == "DVDA") return "DVD-Audio";
  if (Source == "BLURAY") return "Blu-ray";
  if (Source == "DOWNLOAD") return "Download";
  // A source the viewer has no name for is shown as the service wrote it.
  return Source.empty() ? "Unknown" : Source;
}

}  // namespace mirolt::api
