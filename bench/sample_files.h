#pragma once

// The generated collections the benchmarks share. Each is made on first use in a child process,
// written as it is made, so that making it leaves no trace in the benchmark's own memory, and
// kept beside the programs in bench-data/ for later runs.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/file_sink.h"
#include "tools/mrlt/sample-collection.h"

namespace mirolt::bench {

struct SampleFile {
  const char* name;
  tools::SampleOptions options;
};

// About 100 MB: 2,000 albums by 800 artists, each with a 600 × 600 cover.
inline constexpr SampleFile kCollectionWithCovers = {
    "albums-2000-covers-600.mrlt", {.artists = 800, .albums = 2000, .seed = 2025, .coverSize = 600}};
// About 1 GB, a collector's library: 20,000 albums by 8,000 artists, each with a 600 × 600 cover, as
// `mrlt sample FILE --artists 8000 --albums 20000` makes it.
inline constexpr SampleFile kLibrary = {
    "albums-20000-artists-8000.mrlt", {.artists = 8000, .albums = 20000, .seed = 1, .coverSize = 600}};

// bench-data/ beside the running program.
inline std::filesystem::path DataDir(const char* programPath) {
  return std::filesystem::absolute(std::filesystem::path(programPath)).parent_path() / "bench-data";
}

// The sample's path in `dir`, made first when it is missing. Aborts when it cannot be made.
inline std::filesystem::path SampleIfMissing(const std::filesystem::path& dir, const SampleFile& sample) {
  namespace fs = std::filesystem;
  const fs::path path = dir / sample.name;
  if (fs::exists(path)) return path;
  std::fprintf(stderr, "making %s ...\n", path.c_str());
  fs::create_directories(dir);
  const pid_t child = fork();
  if (child == 0) {
    const fs::path part = path.string() + ".part";
    auto sink = core::FileSink::Create(part.string());
    if (!sink || !tools::WriteSampleFile(*sink, sample.options) || !sink->Close()) _exit(1);
    fs::rename(part, path);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!fs::exists(path)) std::abort();
  return path;
}

}  // namespace mirolt::bench
