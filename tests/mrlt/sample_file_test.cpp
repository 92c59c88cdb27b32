#include "tools/mrlt/sample-collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/memory_sink.h"
#include "tools/mrlt/sample-grain.h"
#include "tools/mrlt/sample-random.h"

namespace mirolt::tools {
namespace {

// Every pixel in turn, one xorshift step each: the grain as first written, to hold the faster
// one to.
void addGrainPixelByPixel(std::vector<uint32_t>& pixels, uint32_t noise) {
  for (uint32_t& pixel : pixels) {
    noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
    const int grain = static_cast<int>(noise & 15) - 7;
    const uint32_t p = pixel;
    auto channel = [&](int shift) {
      return static_cast<uint32_t>(std::clamp(static_cast<int>((p >> shift) & 0xFF) + grain, 0, 255)) << shift;
    };
    pixel = 0xFF000000u | channel(16) | channel(8) | channel(0);
  }
}

TEST(SampleGrain, AddsTheSameGrainAsPixelByPixel) {
  struct Case {
    int width;
    int height;
    uint32_t noise;
  };
  const std::vector<Case> cases = {
      {1, 1, 1},     {3, 2, 0xFFFFFFFF}, {8, 8, 12345},   {9, 17, 7},
      {600, 13, 99}, {37, 600, 1},       {17, 1, 0x8001}, {1, 40, 0x2468ACE1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", noise " << c.noise);
    // Pale and dark pixels and everything between, so the clamping shows.
    SampleRandom random(c.noise);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    for (uint32_t& pixel : pixels) pixel = static_cast<uint32_t>(random.Next()) | (random.Chance(0.2) ? 0x00FFFFFF : 0);
    std::vector<uint32_t> expected = pixels;
    addGrainPixelByPixel(expected, c.noise);
    AddGrain(pixels.data(), static_cast<size_t>(c.width), c.width, c.height, c.noise);
    EXPECT_EQ(pixels, expected);
  }
}

using test::MemorySink;

TEST(SampleFile, HoldsTheBytesOfTheWholeCollection) {
  const std::vector<SampleOptions> cases = {
      {.artists = 9, .albums = 25, .seed = 42, .coverSize = 48},
      {.artists = 3, .albums = 0, .seed = 1, .coverSize = 32},
      {.artists = 50, .albums = 30, .seed = UINT64_MAX, .coverSize = 1, .threads = 1},
      {.artists = 4, .albums = 40, .seed = 5, .coverSize = 24, .threads = 3},
      {.artists = 30, .albums = 200, .seed = 8, .coverSize = 0},
  };
  for (const SampleOptions& options : cases) {
    SCOPED_TRACE(testing::Message() << options.albums << " albums, seed " << options.seed);
    MemorySink sink;
    ASSERT_TRUE(WriteSampleFile(sink, options));
    EXPECT_EQ(sink.bytes, *MakeSampleCollection(options).ExportAsBinary());
  }
}

TEST(SampleFile, DoesNotDependOnTheNumberOfThreads) {
  std::vector<std::vector<uint8_t>> files;
  for (int threads : {1, 2, 5}) {
    MemorySink sink;
    ASSERT_TRUE(WriteSampleFile(sink, {.artists = 7, .albums = 60, .seed = 3, .coverSize = 40, .threads = threads}));
    files.push_back(std::move(sink.bytes));
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

}  // namespace
}  // namespace mirolt::tools
