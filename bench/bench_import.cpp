// Decoding export files, each figure beside a memcpy of the same bytes measured in the same
// iterations, so the ratio holds on a busy machine:
//   - a 2,000-album collection with 600 × 600 covers (about 100 MB): decode vs memcpy time;
//   - a 100,000-album collection without art (parse-bound): albums per second;
//   - peak memory while the viewer's own file reader decodes the 2,000-album file, relative to
//     its size.
// The collections are made on first use, in a child process so that making them leaves no
// trace in this process's memory, and kept beside the program (bench-data/).
//
// The timed runs measure a warm process: freed memory stays with the allocator, as in a viewer
// that has loaded a collection before. The first decode in a fresh process also pays for the
// kernel handing out new pages; the peak-memory run reports that cold time too.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "importer/binary_importer.h"
#include "model/api/export_file.h"
#include "sample_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path gDataDir;

using mirolt::bench::SampleFile;
constexpr SampleFile kWithArt = mirolt::bench::kCollectionWithCovers;
constexpr SampleFile kWithoutArt = {"albums-100000-no-art.mrlt",
                                    {.artists = 20000, .albums = 100000, .seed = 2026, .coverSize = 0}};

std::vector<uint8_t> readSample(const SampleFile& sample) {
  std::ifstream file(gDataDir / sample.name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::vector<uint8_t>& withArt() {
  static const auto bytes = readSample(kWithArt);
  return bytes;
}

const std::vector<uint8_t>& withoutArt() {
  static const auto bytes = readSample(kWithoutArt);
  return bytes;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Each iteration copies the file, then decodes it; the decode is the iteration's time. The
// decoded list is freed outside the measured part.
void decodeBesideMemcpy(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> copy(bytes.size());
  // One untimed decode first, so the timed ones find the allocator's memory in place.
  benchmark::DoNotOptimize(mirolt::api::ImportToAlbumList(bytes));
  double copySeconds = 0;
  double decodeSeconds = 0;
  size_t albums = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
    copySeconds += seconds(Clock::now() - start);

    start = Clock::now();
    auto list = mirolt::api::ImportToAlbumList(bytes);
    const double took = seconds(Clock::now() - start);
    if (!list) {
      state.SkipWithError(list.error().text.c_str());
      return;
    }
    albums = list->Albums.size();
    decodeSeconds += took;
    state.SetIterationTime(took);
  }
  const double megabytes = static_cast<double>(bytes.size()) / 1e6;
  const double n = static_cast<double>(state.iterations());
  state.counters["decode_MB/s"] = megabytes * n / decodeSeconds;
  state.counters["memcpy_MB/s"] = megabytes * n / copySeconds;
  state.counters["decode/memcpy"] = decodeSeconds / copySeconds;
  state.counters["albums/s"] = static_cast<double>(albums) * n / decodeSeconds;
  state.counters["file_MB"] = megabytes;
}

void BM_ImportWithCovers(benchmark::State& state) { decodeBesideMemcpy(state, withArt()); }
BENCHMARK(BM_ImportWithCovers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ImportWithoutArt(benchmark::State& state) { decodeBesideMemcpy(state, withoutArt()); }
BENCHMARK(BM_ImportWithoutArt)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

long statusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(key)) return std::stol(line.substr(std::strlen(key)));
  }
  return -1;
}

// One cold decode straight from the file, as the viewer does it, before this process has read
// the file in any other way: how far the peak resident size rises above the resident size
// before decoding, and the whole process's peak, both relative to the file. Then the cold
// time beside a memcpy of the same bytes into fresh pages.
void reportPeakMemory() {
  const fs::path path = gDataDir / kWithArt.name;
  const double size = static_cast<double>(fs::file_size(path));
  std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak count (Linux)
  const long before = statusKilobytes("VmRSS:");
  const auto start = Clock::now();
  auto list = mirolt::importer::Decode(path.string());
  const double took = seconds(Clock::now() - start);
  if (!list) std::abort();
  const long peak = statusKilobytes("VmHWM:");
  std::printf("peak memory: decoding the %.1f MB file adds %.2f x its size; whole process peak "
              "%.2f x the file size\n",
              size / 1e6, (peak - before) * 1024 / size, peak * 1024 / size);
  list->Albums.clear();

  const auto& bytes = withArt();
  const auto copyStart = Clock::now();
  std::unique_ptr<uint8_t[]> fresh(new uint8_t[bytes.size()]);
  std::memcpy(fresh.get(), bytes.data(), bytes.size());
  benchmark::DoNotOptimize(fresh.get());
  const double copyTook = seconds(Clock::now() - copyStart);
  std::printf("cold decode from the file: %.0f ms, memcpy into fresh pages %.0f ms, ratio %.2f\n",
              took * 1e3, copyTook * 1e3, took / copyTook);
}

}  // namespace

int main(int argc, char** argv) {
  gDataDir = mirolt::bench::DataDir(argv[0]);
  benchmark::Initialize(&argc, argv);
  mirolt::bench::SampleIfMissing(gDataDir, kWithArt);
  mirolt::bench::SampleIfMissing(gDataDir, kWithoutArt);
  reportPeakMemory();
  // Keep freed memory in the process for the timed runs (see the top of the file).
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
