#include "model/api/album.h"

#include <gtest/gtest.h>

namespace mirolt::api {
namespace {

TEST(Album, SourceFriendlyMatchesExactly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CDROM", "CD"},       {"SHMCD", "SHM-CD"},      {"SACD", "SACD"},
      {"DVDA", "DVD-Audio"}, {"BLURAY", "Blu-ray"},    {"DOWNLOAD", "Download"},
      {"cdrom", "Unknown"},  {"", "Unknown"},          {"VINYL", "Unknown"},
  };
  for (const auto& [source, shown] : cases) {
    Album album;
    album.Source = source;
    EXPECT_EQ(album.SourceFriendly(), shown) << source;
  }
}

}  // namespace
}  // namespace mirolt::api
