// How smoothly the window keeps drawing while it works, on the large generated collection
// (2,000 albums by 800 artists with 600 × 600 covers). Each scenario drives frames from a 16 ms
// timer on the UI thread: every tick does the scenario's step (a scroll, a page change) and
// paints the window. The figures are the gaps between frames: the longest (the worst stall) and
// the 99th percentile, each beside the same figures for idle frames of the same window in the
// same run (ticks that only paint), so the ratio shows what the work adds on this machine.
//
//   load         the collection decoded on a task and handed over, the sidebar and pages built,
//                the artist grid scrolled while its 800 covers arrive
//   grid         the filled grid scrolled down and up
//   sidebar      the sidebar scrolled from its first artist to its last
//   artist pages one artist after another opened, each page's album list built with its covers
//   album list   the artists with the most albums in turn, each list scrolled to its end while
//                its covers decode
//   sort, filter the sort button through its orders, the DR and source chips on and off
//   page switches grid tile → artist, album row → album, back, sidebar → another artist, and
//                back to the grid, in turn
//
// Beside the gaps, each scenario reports the UI thread's CPU time per turn (each event it
// handles, a click, a hand-over or a paint): the work the window thread does before it can draw
// again, which the machine's other load does not lengthen.
//
// Last, the update check against a service that answers "99.0." and 64 MB of zeros: how long
// until the check gives up, beside the plain version answer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "album_collection/album_collection_domain.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "importer/collection_tasks.h"
#include "mirolt-service/service-standin.h"
#include "sample_files.h"
#include "viewer_window.h"
#include "window_frames.h"
#include "ui/components/virtual_list.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/views/album_row.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/browse_bar.h"
#include "ui/views/single_album_view.h"
#include "ui/components/clickable_label.h"
#include "ui/components/filter_chip.h"
#include "ui/components/aero_button.h"
#include "ui/views/artist_tile_grid.h"
#include "updater/updater.h"

namespace {

namespace fs = std::filesystem;
using namespace mirolt;
using bench::FrameGaps;
using bench::runFrames;
using bench::walk;

constexpr int kIdleFrames = 240;
// The album list scenario goes through the lists of this many artists, those with most albums.
constexpr size_t kBusiestArtists = 20;
// Frames given to each click of the sort and filter and page switch scenarios to settle.
constexpr int kSettleFrames = 12;
constexpr size_t kChipsClicked = 5;
constexpr size_t kPageRounds = 12;

fs::path gCollectionFile;

// The viewer's window on the large collection, built once and shared by the scenarios in the
// order they are registered.
struct World : bench::ViewerWindow {
  FrameGaps idle;

  // Measures idle frames once, for every scenario's baseline.
  const FrameGaps& Idle() {
    if (idle.frames == 0) idle = runFrames(window, [](int frame) { return frame < kIdleFrames; }).value_or(FrameGaps{});
    return idle;
  }
};

std::unique_ptr<World> gWorld;

World& world() {
  if (!gWorld) gWorld = std::make_unique<World>();
  return *gWorld;
}


void report(benchmark::State& state, const std::optional<FrameGaps>& gaps) {
  if (!gaps) {
    state.SkipWithError("did not finish in time");
    return;
  }
  const FrameGaps& idle = world().Idle();
  state.counters["frames"] = gaps->frames;
  state.counters["longest_ms"] = gaps->gap.longestMs;
  state.counters["p99_ms"] = gaps->gap.p99Ms;
  state.counters["idle_longest_ms"] = idle.gap.longestMs;
  state.counters["idle_p99_ms"] = idle.gap.p99Ms;
  state.counters["longest/idle"] = gaps->gap.longestMs / idle.gap.longestMs;
  state.counters["p99/idle"] = gaps->gap.p99Ms / idle.gap.p99Ms;
  state.counters["turn_cpu_longest_ms"] = gaps->turnCpu.longestMs;
  state.counters["turn_cpu_p99_ms"] = gaps->turnCpu.p99Ms;
  state.counters["idle_turn_cpu_longest_ms"] = idle.turnCpu.longestMs;
  state.counters["ui_cpu_total_ms"] = gaps->totalCpuMs;
}

// Each scenario runs once: it changes the shared window for the ones after it.
void scenario(benchmark::State& state, const std::function<std::optional<FrameGaps>()>& run) {
  std::optional<FrameGaps> gaps;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    gaps = run();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  report(state, gaps);
}

void BM_Load(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    w.Idle();
    const std::string file = gCollectionFile.string();
    auto domain = w.domain;
    core::RunBlocking([file, domain] { importer::DecodeIntoDomain(file, domain); });
    int direction = 0;
    return runFrames(w.window, [&](int frame) {
      walk(w.gridBar(), 3 * views::albumArtSize / 2, frame, direction);
      return !w.gridFilled();
    });
  });
}

void BM_GridScroll(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    int direction = 0;
    return runFrames(w.window, [&](int frame) { return walk(w.gridBar(), 3 * views::albumArtSize / 2, frame, direction); });
  });
}

void BM_SidebarScroll(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    auto* tabs = w.shown<sidebar::VerticalTabsController>();
    sidebar::ItemColumn* column = tabs ? tabs->Scroll() : nullptr;
    return runFrames(w.window, [&](int) {
      if (column == nullptr) return false;
      const int before = column->ScrollOffset();
      column->SetScrollOffset(before + 3 * sidebar::ItemColumn::kWheelStep);
      return column->ScrollOffset() != before;
    });
  });
}

void BM_ArtistPages(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    const std::vector<std::string> artists = w.domain->Artists().Get();
    constexpr int kPages = 120;
    return runFrames(w.window, [&](int frame) {
      if (frame >= kPages || frame >= static_cast<int>(artists.size())) return false;
      w.domain->SetSelectedArtist(artists[static_cast<size_t>(frame * 7) % artists.size()]);
      return true;
    });
  });
}

void BM_AlbumListScroll(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    // The artists with the most albums, most first.
    std::vector<std::pair<size_t, std::string>> busiest;
    for (const std::string& artist : w.domain->Artists().Get()) {
      if (auto albums = w.domain->Collection()->GetValue(artist)) busiest.emplace_back((*albums)->Size(), artist);
    }
    std::sort(busiest.rbegin(), busiest.rend());
    busiest.resize(std::min<size_t>(busiest.size(), kBusiestArtists));
    size_t next = 0;
    components::VirtualList* list = nullptr;
    return runFrames(w.window, [&](int) {
      if (list != nullptr) {
        const int before = list->ScrollOffset();
        list->SetScrollOffset(before + views::kAlbumRowHeight / 2);
        if (list->ScrollOffset() != before) return true;
      }
      if (next == busiest.size()) return false;
      w.domain->SetSelectedArtist(busiest[next++].second);
      auto* page = w.shown<views::AlbumsByArtistPage>();
      list = page ? page->AlbumList() : nullptr;
      return true;
    });
  });
}

// Runs one action every kSettleFrames frames, the frames between painting what it did, until
// every action has run and settled.
std::optional<FrameGaps> runActions(World& w, const std::vector<std::function<void()>>& actions) {
  return runFrames(w.window, [&](int frame) {
    const size_t next = static_cast<size_t>(frame / kSettleFrames);
    if (frame % kSettleFrames != 0) return true;
    if (next >= actions.size()) return false;
    actions[next]();
    return true;
  });
}

void openPage(World& w, const QString& label) {
  if (auto* tabs = w.shown<sidebar::VerticalTabsController>()) (void)tabs->SetSelected(label);
}

void tap(components::Tappable* control) {
  if (control != nullptr) control->Tapped();
}

// On the all-artists page: the sort button through every order, then each DR chip and the
// first source chips on and off again, each click as the user makes it.
void BM_SortAndFilter(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    auto bar = [&w] { return w.shown<views::BrowseBar>(); };
    std::vector<std::function<void()>> actions{[&w] { openPage(w, QStringLiteral("All Artists")); }};
    for (int order = 0; order < 4; ++order) actions.push_back([bar] { tap(bar() ? bar()->SortButton() : nullptr); });
    for (size_t chip = 0; chip < kChipsClicked; ++chip) {
      auto click = [bar, chip] {
        if (bar() != nullptr && chip < bar()->Chips().size()) tap(bar()->Chips()[chip]);
      };
      actions.push_back(click);
      actions.push_back(click);
    }
    return runActions(w, actions);
  });
}

// The ways from page to page, in turn: a grid tile opens its artist, an album row its album,
// the album's back button returns to the artist, the sidebar opens another artist and then the
// all-artists page again.
void BM_PageSwitches(benchmark::State& state) {
  scenario(state, [] {
    World& w = world();
    const std::vector<std::string> artists = w.domain->Artists().Get();
    std::vector<std::function<void()>> actions;
    for (size_t round = 0; round < kPageRounds && !artists.empty(); ++round) {
      actions.push_back([&w, round] {
        auto* grid = w.shown<views::ArtistTileGrid>();
        views::ArtistTile* tile = grid ? grid->TileAt(static_cast<int>(round % 6)) : nullptr;
        tap(tile ? tile->Caption() : nullptr);
      });
      actions.push_back([&w] {
        auto albums = w.domain->Collection()->GetValue(w.domain->GetSelectedArtist());
        if (albums && (*albums)->Size() > 0) w.domain->SetSelectedAlbumID((*albums)->Get().front()->ID);
      });
      actions.push_back([&w] {
        auto* page = w.shown<views::SingleAlbumPage>();
        tap(page ? page->StickyBackButton() : nullptr);
      });
      actions.push_back([&w, artist = artists[(round * 37 + 11) % artists.size()]] {
        openPage(w, QString::fromStdString(artist));
      });
      actions.push_back([&w] { openPage(w, QStringLiteral("All Artists")); });
    }
    return runActions(w, actions);
  });
}

// The update check against a service that sends a version and then megabytes of zeros, the
// length announced or not, beside the plain version answer.
void BM_UpdateCheckGivesUp(benchmark::State& state) {
  service::ServiceStandIn standIn;
  struct Answer {
    const char* name;
    service::Mode mode;
    std::string body;
  };
  const std::string flood = "99.0." + std::string(64 << 20, '0');
  const Answer answers[] = {{"plain", service::Mode::Serve, "0.9.0\n"},
                            {"flood_announced", service::Mode::Serve, flood},
                            {"flood_streamed", service::Mode::Unannounced, flood}};
  std::map<std::string, double> totalMs;
  for (auto _ : state) {
    for (const Answer& answer : answers) {
      standIn.SetMode(answer.mode);
      standIn.SetVersionText(answer.body);
      const auto start = std::chrono::steady_clock::now();
      const updater::VersionCheck check = updater::IsNewerVersionAvailable(standIn.Url());
      totalMs[answer.name] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      state.counters[std::string(answer.name) + "_bytes_read"] = static_cast<double>(check.bytesRead);
    }
  }
  const double runs = static_cast<double>(state.iterations());
  for (const auto& [name, took] : totalMs) {
    state.counters[name + "_ms"] = took / runs;
    if (name != "plain") state.counters[name + "/plain"] = took / totalMs["plain"];
  }
}

}  // namespace

BENCHMARK(BM_Load)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScroll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarScroll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtistPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlbumListScroll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndFilter)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSwitches)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateCheckGivesUp)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Headless unless a platform is asked for: the figures are the UI thread's, not the screen's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bench::TimedApplication application(argc, argv);
  bench::DropPlatformNoise();
  gCollectionFile = bench::SampleIfMissing(bench::DataDir(argv[0]), bench::kCollectionWithCovers);
  benchmark::Initialize(&argc, argv);
  // The viewer's log lines would drown the table.
  core::SetLogSink([](std::string_view) {});
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWorld.reset();
  return 0;
}
