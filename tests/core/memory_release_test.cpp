#include "core/memory_release.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace mirolt::core {
namespace {

// Stores each block where the compiler cannot see it unused, so no allocation is left out.
void* volatile gSink = nullptr;

void* touchedBlock(size_t bytes) {
  void* block = std::malloc(bytes);
  std::memset(block, 1, bytes);
  gSink = block;
  return block;
}

// The process's resident anonymous memory in MiB, from /proc; -1 where there is none.
long residentAnonymousMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8)) / 1024;
  }
  return -1;
}

TEST(MemoryRelease, FreedCoversLeaveTheProcessEvenAfterALargerBlockWasFreed) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "only the GNU C library keeps freed large blocks";
#endif
  if (residentAnonymousMiB() < 0) GTEST_SKIP() << "no /proc/self/status";
  ReturnLargeBlocksWhenFreed();
  // A large block freed first: left to itself, the library would from now on carve blocks of up
  // to this size from its heap, and keep up to twice as much there once they are freed.
  std::free(touchedBlock(size_t{30} << 20));

  const long before = residentAnonymousMiB();
  constexpr size_t kCoverBytes = 1500 * 1024;  // a 600 × 600 cover in four bytes a pixel
  std::vector<void*> covers;
  for (int i = 0; i < 30; ++i) covers.push_back(touchedBlock(kCoverBytes));
  EXPECT_GE(residentAnonymousMiB() - before, 40) << "the covers are resident while held";
  for (void* cover : covers) std::free(cover);
  EXPECT_LE(residentAnonymousMiB() - before, 4) << "freed covers went back to the system";
}

}  // namespace
}  // namespace mirolt::core
