// How the viewer holds a collector's library: 20,000 albums by 8,000 artists with 600 × 600
// covers (about 1 GB), generated once beside the program. The viewer's own window opens it as at
// start-up, and the figures stand beside those of the same window idle, without a collection,
// in the same run:
//
//   cpu_until_idle_s     the process's CPU time from the start of the decode until the window
//                        has its first screen and the process has stopped working (no more than
//                        kQuietCpuMs of CPU over kQuietMs), beside the idle window's CPU over as
//                        long a time
//   decode_s             from the start of the decode until the collection is announced
//   load_turn_cpu_*      the window thread's longest turn from the start of the decode until idle
//   first_screen_ms      from the records being decoded (the collection announced) until every
//                        cell the grid shows has its name and picture
//   resident_*_mib       VmRSS of the idle window, after the load, and after the grid has been
//                        scrolled from its top to its end and back a view a frame, each less the
//                        idle window's
//   scroll gaps          the frame gaps during that scroll and the window thread's CPU per turn,
//                        beside idle frames
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QScrollBar>

#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "album_collection/album_collection_domain.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "importer/collection_tasks.h"
#include "sample_files.h"
#include "ui/views/artist_tile_grid.h"
#include "viewer_window.h"
#include "window_frames.h"

namespace {

namespace fs = std::filesystem;
using namespace mirolt;

constexpr int kIdleFrames = 240;
// The process counts as idle once it has spent at most kQuietCpuMs over kQuietMs.
constexpr int kQuietMs = 1000;
constexpr double kQuietCpuMs = 20;
constexpr int kLoadLimitMs = 600'000;
constexpr int kPollMs = 2;

fs::path gLibraryFile;

double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double residentMib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Runs the event loop, as the viewer does, until `done` holds (asked every few milliseconds) or
// `ms` have passed; whether `done` holds. Hand-overs queue behind each other only while an event
// loop runs, so waiting by processing events would merge turns the viewer keeps apart.
bool runEventLoopUntil(const std::function<bool()>& done, int ms) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  poll.start(kPollMs);
  if (!done()) loop.exec();
  return done();
}

void runEventLoopFor(int ms) { runEventLoopUntil([] { return false; }, ms); }

// Runs the event loop until the process has been quiet for kQuietMs; the CPU time it had spent
// when the quiet stretch began.
double cpuWhenQuiet() {
  for (;;) {
    const double before = processCpuMs();
    runEventLoopFor(kQuietMs);
    if (processCpuMs() - before <= kQuietCpuMs) return before;
  }
}

void BM_Library(benchmark::State& state) {
  for (auto _ : state) {
    bench::ViewerWindow w;
    const double idleResident = residentMib();
    const double idleCpuStart = processCpuMs();
    QElapsedTimer idleClock;
    idleClock.start();
    const auto idle = bench::runFrames(w.window, [](int frame) { return frame < kIdleFrames; });
    const double idleCpuPerMs = (processCpuMs() - idleCpuStart) / static_cast<double>(idleClock.elapsed());

    std::vector<double> loadTurns;
    bench::timedApp()->turns = &loadTurns;
    const double cpuStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    const std::string file = gLibraryFile.string();
    auto domain = w.domain;
    core::RunBlocking([file, domain] { importer::DecodeIntoDomain(file, domain); });
    if (!runEventLoopUntil([&] { return domain->GetCollectionState() == collection::CollectionStateLoaded; },
                           kLoadLimitMs)) {
      bench::timedApp()->turns = nullptr;
      state.SkipWithError("the collection did not load");
      return;
    }
    const qint64 decodedAt = clock.elapsed();
    runEventLoopUntil([&] { return w.gridFilled(); }, kLoadLimitMs);
    const qint64 firstScreenMs = clock.elapsed() - decodedAt;
    const double cpuUntilIdle = cpuWhenQuiet() - cpuStart;
    const double untilIdleMs = static_cast<double>(clock.elapsed() - kQuietMs);
    bench::timedApp()->turns = nullptr;
    const double loadedResident = residentMib();

    int direction = 0;
    const auto scroll = bench::runFrames(w.window, [&](int frame) {
      QScrollBar* bar = w.gridBar();
      return bench::walk(bar, bar ? bar->pageStep() : 0, frame, direction);
    });
    runEventLoopUntil([&] { return w.gridFilled(); }, kLoadLimitMs);
    cpuWhenQuiet();
    const double scrolledResident = residentMib();
    if (!idle || !scroll) {
      state.SkipWithError("the frames did not finish in time");
      return;
    }

    state.counters["artists"] = static_cast<double>(domain->Artists().Length());
    state.counters["cpu_until_idle_s"] = cpuUntilIdle / 1e3;
    state.counters["idle_cpu_same_time_s"] = idleCpuPerMs * untilIdleMs / 1e3;
    state.counters["wall_until_idle_s"] = untilIdleMs / 1e3;
    state.counters["decode_s"] = static_cast<double>(decodedAt) / 1e3;
    state.counters["first_screen_ms"] = static_cast<double>(firstScreenMs);
    state.counters["load_turn_cpu_longest_ms"] = bench::spreadOf(loadTurns).longestMs;
    state.counters["resident_idle_mib"] = idleResident;
    state.counters["resident_loaded-idle_mib"] = loadedResident - idleResident;
    state.counters["resident_scrolled-idle_mib"] = scrolledResident - idleResident;
    state.counters["scroll_frames"] = scroll->frames;
    state.counters["scroll_p99/idle"] = scroll->gap.p99Ms / idle->gap.p99Ms;
    state.counters["scroll_longest/idle"] = scroll->gap.longestMs / idle->gap.longestMs;
    state.counters["scroll_turn_cpu_longest_ms"] = scroll->turnCpu.longestMs;
    state.counters["idle_turn_cpu_longest_ms"] = idle->turnCpu.longestMs;
  }
}

}  // namespace

BENCHMARK(BM_Library)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  // Headless unless a platform is asked for: the figures are the process's, not the screen's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bench::TimedApplication application(argc, argv);
  bench::DropPlatformNoise();
  gLibraryFile = bench::SampleIfMissing(bench::DataDir(argv[0]), bench::kLibrary);
  benchmark::Initialize(&argc, argv);
  core::SetLogSink([](std::string_view) {});
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
