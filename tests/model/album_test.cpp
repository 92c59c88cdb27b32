#include "model/api/album.h"

#include <gtest/gtest.h>

namespace mirolt::api {
namespace {

// The sources the viewer knows get their names; any other is shown as the service wrote it.
TEST(Album, SourceFriendlyMatchesExactlyAndKeepsOtherSourcesAsWritten) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CDROM", "CD"},       {"SHMCD", "SHM-CD"},      {"SACD", "SACD"},
      {"DVDA", "DVD-Audio"}, {"BLURAY", "Blu-ray"},    {"DOWNLOAD", "Download"},
      {"cdrom", "cdrom"},    {"", "Unknown"},          {"VINYL", "VINYL"},
      {"Vinyl 12\"", "Vinyl 12\""},
  };
  for (const auto& [source, shown] : cases) {
    Album album;
    album.Source = source;
    EXPECT_EQ(album.SourceFriendly(), shown) << source;
  }
}

}  // namespace
}  // namespace mirolt::api
