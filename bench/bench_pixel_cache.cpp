// Reading back the window background's blurred photograph kept between runs, at the size of a
// 1400 × 900 window at scale 2, beside copying the same bytes once (the floor of any read into
// memory of its own).

#include "app/pixel_cache.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace mirolt::app {
namespace {

constexpr int kWidth = 2800;
constexpr int kHeight = 1800;

QImage photograph() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
  }
  return image;
}

void BM_MemcpySameBytes(benchmark::State& state) {
  const QImage image = photograph();
  std::vector<uchar> copy(image.sizeInBytes());
  for (auto _ : state) {
    std::memcpy(copy.data(), image.constBits(), copy.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * image.sizeInBytes());
}

void BM_LoadKeptImage(benchmark::State& state) {
  const QTemporaryDir dir;
  const PixelCache cache(dir.path().toStdString());
  const QImage image = photograph();
  if (!cache.Save("slot", "key", image)) state.SkipWithError("could not keep the image");
  for (auto _ : state) benchmark::DoNotOptimize(cache.Load("slot", "key"));
  state.SetBytesProcessed(int64_t(state.iterations()) * image.sizeInBytes());
}

BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadKeptImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirolt::app

BENCHMARK_MAIN();
