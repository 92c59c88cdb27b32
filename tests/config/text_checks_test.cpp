#include "config/text_checks.h"

#include <gtest/gtest.h>

namespace mirolt::config {
namespace {

TEST(TextChecksTest, Urls) {
  const std::pair<const char*, bool> cases[] = {
      {"https://api.mirolt.net/v1", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://[::1]:80/", true},
      {"http://user:pass@host/x?q=1#frag", true},
      {"relative/path", true},
      {"mailto:someone@example.org", true},
      {"", true},
      {":api.mirolt.net", false},
      {"http://host:port/", false},
      {"http://ex ample.org/", false},
      {"http://example.org/%zz", false},
      {"1http://x", false},
      {"https://api.mirolt.net/v1\n", false},
      {"http://[::1/", false},
  };
  for (auto [text, valid] : cases) EXPECT_EQ(ParsesAsURL(text), valid) << text;
}

TEST(TextChecksTest, Uuids) {
  const std::pair<const char*, bool> cases[] = {
      {"123e4567-e89b-12d3-a456-426614174000", true},
      {"123E4567-E89B-12D3-A456-426614174000", true},
      {"{123e4567-e89b-12d3-a456-426614174000}", true},
      {"urn:uuid:123e4567-e89b-12d3-a456-426614174000", true},
      {"123e4567e89b12d3a456426614174000", true},
      {"", false},
      {"123e4567-e89b-12d3-a456-42661417400", false},
      {"123e4567-e89b-12d3-a456-42661417400g", false},
      {"123e4567+e89b-12d3-a456-426614174000", false},
      {"x123e4567-e89b-12d3-a456-426614174000y", false},
  };
  for (auto [text, valid] : cases) EXPECT_EQ(ParsesAsUUID(text), valid) << text;
}

}  // namespace
}  // namespace mirolt::config
