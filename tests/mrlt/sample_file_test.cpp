/*
 * Checks that WriteSampleFile gives a sink the same bytes as exporting the whole collection built
 * from equal options, whatever the thread count.
 */
#include "tools/mrlt/sample-collection.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/memory_sink.h"

namespace mirolt::tools {
namespace {

using test::MemorySink;

TEST(SampleFile, HoldsTheBytesOfTheWholeCollection) {
  // The cases reach the edges: no albums, fewer albums than artists (30 for 50), the largest
  // 64-bit seed and a zero cover size.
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
    // Each pass has its own sink, so its bytes can be moved out.
    files.push_back(std::move(sink.bytes));
  }
  // Both runs are held against the single-threaded one, files[0].
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

}  // namespace
}  // namespace mirolt::tools
