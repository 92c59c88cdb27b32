// The statistics page on the generated 2,000-album collection (40 artists). The figures are
// worked out once on a background task; what the window's thread then does to open the page is
// building it from the kept figures, laying it out and painting it.
//
//   Figures        the background work: gathering the albums and every figure of the page
//   OpenStatistics the window thread's work to open the page once the figures are kept, from
//                  building it to the painted frame at 1280 × 768, glass included, run one turn
//                  of the event loop at a time. Time is the longest turn (what the window does
//                  without a break, to compare with a frame of 16.7 ms); the counters give every
//                  turn together (total_ms) and how many turns there were
//   OpenAbout      the same for the about page, as the baseline of a page that computes nothing
//
// Times are the window thread's CPU time, so other processes on a shared machine do not count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <ctime>

#include "album_collection/album_collection_domain.h"
#include "statistics/shown_statistics.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/canvas/image_object.h"
#include "ui/glass_pane/config.h"
#include "ui/theme/theme.h"
#include "ui/views/about_view.h"
#include "ui/views/statistics_view.h"

namespace {

using namespace mirolt;

constexpr QSize kWindowSize(1280, 768);

QImage backgroundPhoto() {
  QImage photo(kWindowSize, QImage::Format_RGBA8888);
  QPainter painter(&photo);
  QLinearGradient gradient(0, 0, kWindowSize.width(), kWindowSize.height());
  gradient.setColorAt(0, QColor(30, 80, 140));
  gradient.setColorAt(1, QColor(220, 140, 40));
  painter.fillRect(photo.rect(), gradient);
  return photo;
}

// One window with the glass over a photo, and the loaded collection.
struct Setup {
  api::AlbumList albums = tools::MakeSampleCollection({.artists = 40, .albums = 2000, .seed = 7, .coverSize = 0});
  std::shared_ptr<collection::AlbumCollectionDomain> domain =
      collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  QWidget window;
  WindowSignature signature;

  Setup() {
    domain->UpdateCollection(&albums);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(kWindowSize);
    const QImage photo = backgroundPhoto();
    auto* background = new canvas::ImageObject(photo, &window);
    background->setGeometry(window.rect());
    signature = {domain,
                 glass::NewGlassPaneConfig(photo, background, 20, 0.8f,
                                           theme::ThemeColor(nullptr, theme::ColorNameMenuBackground), 16, 0.9f,
                                           0.8f, 0.9f),
                 nullptr, &window};
    window.show();
    // The first computation, as the first opening of the page starts it.
    bool ready = false;
    statistics::RequestStatistics(*domain, {}, [&ready](statistics::ShownStatisticsPtr) { ready = true; });
    while (!ready) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

double threadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Counts the paint events of the window and its children.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Places the page built by `build` over the window as the sidebar does, then runs the posted
// events one turn at a time (a turn handles what was posted before it began, as one pass of the
// event loop does) until `ready` says the page is complete and a frame of it has been painted.
void openPage(benchmark::State& state, const std::function<QWidget*(const WindowSignature&)>& build,
              const std::function<bool(QWidget*)>& ready) {
  Setup& s = setup();
  PaintCounter counter;
  QCoreApplication::instance()->installEventFilter(&counter);
  double total = 0;
  int turns = 0;
  for (auto _ : state) {
    double longest = 0;
    auto timed = [&](const std::function<void()>& turn) {
      const double start = threadMs();
      turn();
      const double spent = threadMs() - start;
      longest = std::max(longest, spent);
      total += spent;
      ++turns;
    };
    QWidget* page = nullptr;
    timed([&] {
      page = build(s.signature);
      page->setParent(&s.window);
      page->setGeometry(s.window.rect());
      page->show();
    });
    int paintsWhenReady = -1;
    while (paintsWhenReady < 0 || counter.paints == paintsWhenReady) {
      if (paintsWhenReady < 0 && ready(page)) paintsWhenReady = counter.paints;
      timed([] { QCoreApplication::sendPostedEvents(); });
    }
    state.SetIterationTime(longest / 1e3);
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QCoreApplication::instance()->removeEventFilter(&counter);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["total_ms"] = total / iterations;
  state.counters["turns"] = turns / iterations;
}

void Figures(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    auto albums = statistics::ShownAlbums(*s.domain->Collection(), {});
    benchmark::DoNotOptimize(statistics::ComputeStatistics(albums));
  }
}

void OpenStatistics(benchmark::State& state) {
  openPage(
      state, [](const WindowSignature& s) { return views::StatisticsView(s); },
      [](QWidget* page) { return static_cast<views::StatisticsPage*>(page)->Shown() != nullptr; });
}

void OpenAbout(benchmark::State& state) {
  openPage(
      state, [](const WindowSignature& s) { return views::AboutView(s); }, [](QWidget*) { return true; });
}

BENCHMARK(Figures)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenStatistics)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(OpenAbout)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
