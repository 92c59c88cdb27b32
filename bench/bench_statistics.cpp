// The statistics page on the generated 2,000-album collection (40 artists). The figures are
// worked out once on a background task; what the window's thread then does to open the page is
// building it from the kept figures, laying it out and painting its first frame.
//
//   Figures        the background work: gathering the albums and every figure of the page
//   OpenStatistics the UI thread's work to open the page once the figures are kept: build,
//                  lay out and paint one frame of the page at 1280 × 768, glass included
//   OpenAbout      the same for the about page, as the baseline of a page that computes nothing
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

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

// Builds the page, places it over the window, lays it out and paints one frame.
void openPage(benchmark::State& state, const std::function<QWidget*(const WindowSignature&)>& build) {
  Setup& s = setup();
  QImage frame(kWindowSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QWidget* page = build(s.signature);
    page->setParent(&s.window);
    page->setGeometry(s.window.rect());
    page->show();
    QCoreApplication::sendPostedEvents();
    s.window.render(&frame);
    state.PauseTiming();
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void Figures(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    auto albums = statistics::ShownAlbums(*s.domain->Collection(), {});
    benchmark::DoNotOptimize(statistics::ComputeStatistics(albums));
  }
}

void OpenStatistics(benchmark::State& state) {
  openPage(state, [](const WindowSignature& s) { return views::StatisticsView(s); });
}

void OpenAbout(benchmark::State& state) {
  openPage(state, [](const WindowSignature& s) { return views::AboutView(s); });
}

BENCHMARK(Figures)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAbout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
