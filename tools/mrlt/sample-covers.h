#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/mrlt/sample-random.h"

namespace mirolt::tools {

// A sample's covers, drawn on worker threads a few albums ahead of the one asked for and handed
// back in album order as data URIs. Each cover depends on its own seed only, and the seeds are
// drawn in album order, so the number of threads cannot change the result; the window ahead keeps
// memory bounded however many albums there are.
class SampleCovers {
 public:
  // `seeds` draws the covers' seeds, the first album's first.
  SampleCovers(SampleRandom seeds, size_t count, int size, int threads);
  ~SampleCovers();
  SampleCovers(const SampleCovers&) = delete;
  SampleCovers& operator=(const SampleCovers&) = delete;

  // The next album's cover, once it is drawn. Called at most `count` times.
  std::string Take();

 private:
  static constexpr size_t kWindow = 16;

  void drawAhead(int size);

  std::mutex mutex_;
  std::condition_variable changed_;
  SampleRandom seeds_;
  const size_t count_;
  size_t claimed_ = 0;  // covers a worker has begun
  size_t taken_ = 0;
  std::vector<std::optional<std::string>> window_ = std::vector<std::optional<std::string>>(kWindow);
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace mirolt::tools
