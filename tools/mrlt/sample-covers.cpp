/*
 * Draws covers in parallel and returns them in order through a ring of slots under one mutex.
 * Workers claim an index, draw unlocked, then fill its slot. Take empties slots in turn, which
 * lets workers claim further.
 */
#include "tools/mrlt/sample-covers.h"

#include <algorithm>

#include "tools/mrlt/sample-cover.h"

namespace mirolt::tools {

SampleCovers::SampleCovers(SampleRandom seeds, size_t count, int size, int threads)
    : seeds_(seeds), count_(count) {
  for (int t = 0; t < std::max(threads, 1); ++t) workers_.emplace_back([this, size] { drawAhead(size); });
}

SampleCovers::~SampleCovers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // A worker in mid-drawing stores its cover before it sees the stop.
  for (auto& worker : workers_) worker.join();
}

std::string SampleCovers::Take() {
  std::unique_lock lock(mutex_);
  auto& slot = window_[taken_ % kWindow];
  changed_.wait(lock, [&] { return slot.has_value(); });
  std::string cover = std::move(*slot);
  // A moved-from optional still holds a value, so without this the Take 16 covers later would not
  // wait.
  slot.reset();
  ++taken_;
  changed_.notify_all();
  return cover;
}

// A worker claims the next cover and its seed together, so seeds go to covers in album order
// whichever worker gets there first.
void SampleCovers::drawAhead(int size) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Before the first Take, covers 0 to 15 can be claimed; 16 waits until slot 0 is emptied.
    changed_.wait(lock, [&] { return stopping_ || claimed_ == count_ || claimed_ < taken_ + kWindow; });
    if (stopping_ || claimed_ == count_) return;
    const size_t index = claimed_++;
    const uint64_t seed = seeds_.Next();
    lock.unlock();
    std::string cover = DrawCoverDataUri(seed, size);
    lock.lock();
    window_[index % kWindow] = std::move(cover);
    changed_.notify_all();
  }
}

}  // namespace mirolt::tools
