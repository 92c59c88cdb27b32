#include "tools/mrlt/collection-json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

namespace mirolt::tools {
namespace {

// Packs one track whose Peak is written as `number` in the JSON text.
float packedPeak(const std::string& number) {
  auto json = ParseCollectionJson(R"({"Albums": [{"Tracks": [{"Peak": )" + number + "}]}]}");
  if (!json) throw ToolError("not a JSON document");
  return CollectionFromJson(*json).Albums.at(0)->Tracks.at(0)->Peak;
}

// A number in JSON becomes the 32-bit float nearest to its text, ties to even; only one that
// rounds past the largest float is refused, naming its field.
TEST(CollectionJson, RoundsNumbersToTheNearestFloatAndRefusesOnlyWhatLiesBeyond) {
  struct Case {
    std::string text;
    float expected;
  };
  const float smallestSubnormal = std::bit_cast<float>(uint32_t{1});
  const float oneUp = std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f) + 1);
  const float oneTwoUp = std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f) + 2);
  const std::vector<Case> cases = {
      {"3.4028235e+38", FLT_MAX},  // the shortest text of the largest float
      {"-3.4028235e+38", -FLT_MAX},
      {"3.4028234663852886e+38", FLT_MAX},
      {"340282356779733661637539395458142568447", FLT_MAX},  // just under halfway to 2^128
      {"1.17549435e-38", FLT_MIN},                            // smallest normal
      {"1.4e-45", smallestSubnormal},
      {"7.006492321624085e-46", 0.0f},  // exactly halfway between 0 and the smallest: to even
      {"7.0064923216240862e-46", smallestSubnormal},  // just above halfway
      {"1e-50", 0.0f},
      {"-0.0", -0.0f},
      {"-1e-50", -0.0f},
      {"1.000000059604644775390625", 1.0f},  // exactly halfway between 1 and the next: to even
      {"1.000000178813934326171875", oneTwoUp},  // halfway between the next two: to even
      // Just above halfway. By way of a double it lands on halfway and goes down to 1.
      {"1.0000000596046447753906250000000001", oneUp},
      {"0.1", 0.1f},
      {"-12.5", -12.5f},
      {"16777217", 16777216.0f},            // an integer halfway between floats: to even
      {"9007199254740993", 9007199254740992.0f},
  };
  for (const Case& c : cases) {
    const float packed = packedPeak(c.text);
    EXPECT_EQ(std::bit_cast<uint32_t>(packed), std::bit_cast<uint32_t>(c.expected))
        << c.text << " packed to " << packed;
  }

  for (const std::string beyond : {"340282356779733661637539395458142568448", "3.4028236e+38", "-1e39"}) {
    try {
      packedPeak(beyond);
      ADD_FAILURE() << beyond << " was accepted";
    } catch (const ToolError& error) {
      EXPECT_EQ(std::string(error.what()),
                "collection.Albums[0].Tracks[0].Peak: expected a number within the 32-bit float range")
          << beyond;
    }
  }
}

TEST(CollectionJson, RefusesTextThatIsNotJson) {
  EXPECT_FALSE(ParseCollectionJson("not json"));
  EXPECT_FALSE(ParseCollectionJson(R"({"Albums": [)"));
  EXPECT_TRUE(ParseCollectionJson(R"({"Albums": []})"));
}

}  // namespace
}  // namespace mirolt::tools
