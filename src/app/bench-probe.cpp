#include "app/bench-probe.h"

#include "app/first-frame-watch.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace mirolt::app {
namespace {

using DomainPtr = std::shared_ptr<collection::AlbumCollectionDomain>;

constexpr int kPollMs = 100;
// The grid counts as shown once no thumbnail has arrived for this many polls.
constexpr int kQuietPolls = 10;
constexpr int kScrollStepMs = 30;
constexpr int kPageSettleMs = 50;
constexpr int kCoverWaitMs = 2000;

void say(const char* milestone) {
  std::printf("probe: %s\n", milestone);
  std::fflush(stdout);
}

// Runs the event loop for `ms` milliseconds, so pages build, tasks report and frames paint.
void runEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void runEventsUntil(int limitMs, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) runEvents(5);
}

std::vector<QPointer<QAbstractScrollArea>> visibleScrollAreas(QWidget& window) {
  std::vector<QPointer<QAbstractScrollArea>> areas;
  for (auto* area : window.findChildren<QAbstractScrollArea*>()) {
    if (area->isVisible()) areas.emplace_back(area);
  }
  return areas;
}

// Scrolls the area from its top to its end one page at a time, painting each step.
void scrollThrough(QAbstractScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  bar->setValue(bar->minimum());
  runEvents(kScrollStepMs);
  while (area && bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + std::max(1, bar->pageStep()));
    runEvents(kScrollStepMs);
  }
}

void tour(QMainWindow& window, const DomainPtr& domain) {
  // The first page (the artist grid) and the sidebar, once.
  auto firstAreas = visibleScrollAreas(window);
  for (auto& area : firstAreas) {
    if (area) scrollThrough(area);
  }
  auto scrolledBefore = [&](QAbstractScrollArea* area) {
    return std::find(firstAreas.begin(), firstAreas.end(), area) != firstAreas.end();
  };

  for (const std::string& artist : domain->Artists().Get()) {
    domain->SetSelectedArtist(artist);
    runEvents(kPageSettleMs);
    for (auto& area : visibleScrollAreas(window)) {
      if (area && !scrolledBefore(area)) scrollThrough(area);
    }
    auto albums = domain->Collection()->GetValue(artist);
    if (!albums || !*albums) continue;
    for (const api::AlbumPtr& album : (*albums)->Get()) {
      domain->SetSelectedAlbumID(album->ID);
      runEventsUntil(kCoverWaitMs, [&] { return domain->Art()->Contains(album->ID); });
    }
  }
  say("toured");
}

// Waits for a loaded collection whose thumbnails have stopped arriving, then reports it and,
// when asked, tours it.
void watchLoading(QMainWindow& window, const DomainPtr& domain, bool withTour) {
  auto* poll = new QTimer(&window);
  auto lastCount = std::make_shared<size_t>(0);
  auto quietPolls = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, domain, withTour, poll, lastCount, quietPolls] {
    if (domain->GetCollectionState() != collection::CollectionStateLoaded) return;
    const size_t count = domain->Art128()->Size();
    if (count != *lastCount || count == 0) {
      *lastCount = count;
      *quietPolls = 0;
      return;
    }
    if (++*quietPolls < kQuietPolls) return;
    poll->stop();
    poll->deleteLater();
    say("loaded");
    if (withTour) tour(window, domain);
  });
  poll->start(kPollMs);
}

}  // namespace

void InstallBenchProbe(QMainWindow& window, const DomainPtr& domain) {
  const char* mode = std::getenv("MIROLT_BENCH_PROBE");
  if (mode == nullptr) return;
  new FirstFrameWatch([] { say("first-frame"); }, &window);
  watchLoading(window, domain, std::string_view(mode) == "tour");
}

}  // namespace mirolt::app
