// A glass pane regenerating its pixels on a cache miss (crop of the pre-blurred photograph, scale
// into the reused buffer, corner mask) for a 460 x 400 pane at interface scale 1 and 2, next to
// copying the output bytes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstring>
#include <vector>

#include "ui/glass_pane/glasspane.h"

namespace mirolt::glass {

struct GlassPaneProbe {
  static QImage Generate(GlassPane& pane, int64_t w, int64_t h) { return pane.generateBlurred(w, h); }
};

namespace {

constexpr int kPaneW = 460;
constexpr int kPaneH = 400;

// A 1280 x 768 window whose background shows the "art" photograph, with one pane on it.
struct Scene {
  Scene() {
    QImage photo(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg"));
    window.resize(1280, 768);
    background->setGeometry(window.rect());
    cfg = NewGlassPaneConfig(photo, background, 20, 0.8f, QColor(30, 30, 30), 16, 0.9f, 0.8f, 0.9f);
    pane = new GlassPane(cfg, &window);
    pane->setGeometry(260, 40, kPaneW, kPaneH);
  }

  QWidget window;
  QWidget* background = new QWidget(&window);
  GlassPaneConfigPtr cfg;
  GlassPane* pane = nullptr;
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_GenerateBlurredMiss(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  GlassPane& pane = *scene().pane;
  const int64_t w = kPaneW * scale;
  const int64_t h = kPaneH * scale;
  const uchar* buffer = GlassPaneProbe::Generate(pane, w, h).constBits();
  for (auto _ : state) {
    pane.Refresh();  // drop the cached image: every generation is a miss
    const QImage img = GlassPaneProbe::Generate(pane, w, h);
    if (img.constBits() != buffer) state.SkipWithError("the scale buffer was reallocated");
    benchmark::DoNotOptimize(img.constBits());
  }
}

void BM_MemcpyOutput(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const size_t bytes = size_t{4} * kPaneW * scale * kPaneH * scale;
  std::vector<uchar> a(bytes, 1);
  std::vector<uchar> b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

}  // namespace
}  // namespace mirolt::glass

BENCHMARK(mirolt::glass::BM_MemcpyOutput)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(mirolt::glass::BM_GenerateBlurredMiss)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
