#include "core/memory_release.h"

#include <malloc.h>

namespace mirolt::core {

namespace {

// The C library's own starting value: blocks from this size up are mapped on their own.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the size explicitly stops the library from raising it.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

HeapFigures ReadHeapFigures() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return {info.uordblks, info.fordblks, info.hblkhd};
#else
  return {};
#endif
}

}  // namespace mirolt::core
