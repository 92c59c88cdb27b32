#include "app/bench_probe.h"

#include "app/first_frame_watch.h"
#include "core/memory_release.h"
#include "ui/views/artist_tile_grid.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace mirolt::app {
namespace {

using DomainPtr = std::shared_ptr<collection::AlbumCollectionDomain>;

constexpr int kPollMs = 100;
// The grid counts as shown once no thumbnail has arrived for this many polls.
constexpr int kQuietPolls = 10;
constexpr int kStepMs = 10;
constexpr int kPageSettleMs = 50;
constexpr int kCoverWaitMs = 2000;

void say(const char* milestone) {
  std::printf("probe: %s\n", milestone);
  std::fflush(stdout);
}

std::vector<QPointer<QAbstractScrollArea>> visibleScrollAreas(QWidget& window) {
  std::vector<QPointer<QAbstractScrollArea>> areas;
  for (auto* area : window.findChildren<QAbstractScrollArea*>()) {
    if (area->isVisible()) areas.emplace_back(area);
  }
  return areas;
}

double mebibytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// How many tiles the window's artist grids hold, and how many of those show their picture.
std::pair<size_t, size_t> gridTiles(const QMainWindow& window) {
  size_t placed = 0;
  size_t pictured = 0;
  for (const auto* grid : window.findChildren<views::ArtistTileGrid*>()) {
    for (int i = 0; i < static_cast<int>(grid->Artists().size()); ++i) {
      const views::ArtistTile* tile = grid->TileAt(i);
      placed += tile != nullptr;
      pictured += tile != nullptr && tile->HasPicture();
    }
  }
  return {placed, pictured};
}

// Where the memory of a loaded collection lies, as the line
//   "probe: held <covers> <cover MiB> <thumbnails> <thumbnail MiB> <tiles with a picture>
//                <heap in use MiB> <heap kept free MiB> <mapped MiB>"
// before each milestone after the first frame.
void sayHeld(const QMainWindow& window, const collection::AlbumCollectionDomain& domain) {
  const auto covers = domain.Art();
  const auto thumbnails = domain.Art128();
  const core::HeapFigures heap = core::ReadHeapFigures();
  std::printf("probe: held %zu %.1f %zu %.1f %zu %.1f %.1f %.1f\n", covers->Count(), mebibytes(covers->SizeBytes()),
              thumbnails->Count(), mebibytes(thumbnails->SizeBytes()), gridTiles(window).second,
              mebibytes(heap.inUse), mebibytes(heap.kept), mebibytes(heap.mapped));
}

// A step of the tour: `run` returns true once the step is done and may queue follow-up steps,
// which run right after it, in order.
struct Step;
using FollowUps = std::vector<Step>;
struct Step {
  std::function<bool(FollowUps& then)> run;
};

Step simple(std::function<bool()> done) {
  return {[done = std::move(done)](FollowUps&) { return done(); }};
}

// One page down per call, from the top to the end.
Step scrollThrough(QPointer<QAbstractScrollArea> area) {
  auto started = std::make_shared<bool>(false);
  return simple([area, started] {
    if (!area) return true;
    QScrollBar* bar = area->verticalScrollBar();
    if (!*started) {
      *started = true;
      bar->setValue(bar->minimum());
      return false;
    }
    if (bar->value() >= bar->maximum()) return true;
    bar->setValue(bar->value() + std::max(1, bar->pageStep()));
    return false;
  });
}

Step waitFor(int limitMs, std::function<bool()> done) {
  auto clock = std::make_shared<QElapsedTimer>();
  return simple([clock, limitMs, done = std::move(done)] {
    if (!clock->isValid()) clock->start();
    return done() || clock->elapsed() >= limitMs;
  });
}

// Walks every page from the window's own event loop, one small step per timer tick, so that
// pages are rebuilt, old pages deleted and frames painted exactly as when a user clicks through.
class Tour final : public QObject {
 public:
  Tour(QMainWindow& window, DomainPtr domain) : QObject(&window), m_window(window), m_domain(std::move(domain)) {
    m_firstAreas = visibleScrollAreas(window);
    for (const auto& area : m_firstAreas) m_steps.push_back(scrollThrough(area));
    for (const std::string& artist : m_domain->Artists().Get()) m_steps.push_back(visitArtist(artist));
    connect(&m_timer, &QTimer::timeout, this, &Tour::next);
    m_timer.start(kStepMs);
  }

 private:
  void next() {
    if (m_steps.empty()) {
      m_timer.stop();
      sayHeld(m_window, *m_domain);
      say("toured");
      return;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    FollowUps then;
    if (!step.run(then)) {
      m_steps.push_front(std::move(step));
      return;
    }
    for (auto it = then.rbegin(); it != then.rend(); ++it) m_steps.push_front(std::move(*it));
  }

  // Shows the artist's page, scrolls the lists it brings, then shows each of its albums until
  // the album's cover is cached.
  Step visitArtist(const std::string& artist) {
    return {[this, artist](FollowUps& then) {
      m_domain->SetSelectedArtist(artist);
      then.push_back(waitFor(kPageSettleMs, [] { return false; }));
      then.push_back({[this](FollowUps& scrolls) {
        for (const auto& area : visibleScrollAreas(m_window)) {
          if (std::find(m_firstAreas.begin(), m_firstAreas.end(), area) == m_firstAreas.end()) {
            scrolls.push_back(scrollThrough(area));
          }
        }
        return true;
      }});
      auto albums = m_domain->Collection()->GetValue(artist);
      if (!albums || !*albums) return true;
      for (const api::AlbumPtr& album : (*albums)->Get()) {
        auto domain = m_domain;
        then.push_back(simple([domain, album] {
          domain->SetSelectedAlbumID(album->ID);
          return true;
        }));
        then.push_back(waitFor(kCoverWaitMs, [domain, album] { return domain->Art()->Contains(album->ID); }));
      }
      return true;
    }};
  }

  QMainWindow& m_window;
  DomainPtr m_domain;
  std::vector<QPointer<QAbstractScrollArea>> m_firstAreas;
  std::deque<Step> m_steps;
  QTimer m_timer;
};

// Waits for a loaded collection whose thumbnails have stopped arriving, then reports it and,
// when asked, tours it.
void watchLoading(QMainWindow& window, const DomainPtr& domain, bool withTour) {
  auto* poll = new QTimer(&window);
  auto lastCount = std::make_shared<size_t>(0);
  auto quietPolls = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, domain, withTour, poll, lastCount, quietPolls] {
    if (domain->GetCollectionState() != collection::CollectionStateLoaded) return;
    const size_t count = gridTiles(window).first;
    if (count != *lastCount || count == 0) {
      *lastCount = count;
      *quietPolls = 0;
      return;
    }
    if (++*quietPolls < kQuietPolls) return;
    poll->stop();
    poll->deleteLater();
    sayHeld(window, *domain);
    say("loaded");
    if (withTour) new Tour(window, domain);
  });
  poll->start(kPollMs);
}

}  // namespace

void InstallBenchProbe(QMainWindow& window, const DomainPtr& domain) {
  const char* mode = std::getenv("MIROLT_BENCH_PROBE");
  if (mode == nullptr) return;
  new FirstFrameWatch(SayFirstFrame, &window);
  watchLoading(window, domain, std::string_view(mode) == "tour");
}

}  // namespace mirolt::app
