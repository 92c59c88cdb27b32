// Pre-blurring the 1920-pixel "art" photograph at sigma 20, next to copying the same bytes 12
// times (the memory traffic of the six directional passes) and next to the plain reference blur.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <vector>

#include "../tests/glass_pane/reference_blur.h"
#include "ui/glass_pane/blur.h"
#include "ui/glass_pane/blur_passes.h"

namespace {

using namespace mirolt::glass;

constexpr double kSigma = 20;
// Must stay even: the copy loop advances by two, so 12 means six round trips between the buffers.
constexpr int kCopies = 12;

// Loaded and converted on the first call and kept for the whole run. Each benchmark calls it ahead
// of its timed loop, so reading the JPEG is never measured.
const QImage& artPhotograph() {
  static const QImage photo = [] {
    QImage img(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg"));
    return img.convertToFormat(QImage::Format_RGBA8888);
  }();
  return photo;
}

void BM_Memcpy12(benchmark::State& state) {
  const QImage& photo = artPhotograph();
  const size_t bytes = photo.sizeInBytes();
  std::vector<uchar> a(bytes);
  std::vector<uchar> b(bytes);
  // Filling both buffers before the loop means their pages are already in place when timing
  // starts.
  std::memcpy(a.data(), photo.constBits(), bytes);
  for (auto _ : state) {
    for (int i = 0; i < kCopies; i += 2) {
      std::memcpy(b.data(), a.data(), bytes);
      // Makes the compiler treat the copied bytes as read, so it cannot drop a copy whose result
      // is overwritten later.
      benchmark::ClobberMemory();
      std::memcpy(a.data(), b.data(), bytes);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kCopies * bytes);
}

void BM_PreBlurImage(benchmark::State& state) {
  const QImage& photo = artPhotograph();
  for (auto _ : state) benchmark::DoNotOptimize(PreBlurImage(photo, kSigma));
}

#if defined(MIROLT_BLUR_X86)
// The same three passes pinned to the SSE2 version, as on processors without AVX2.
void BM_PreBlurImageSse2(benchmark::State& state) {
  const QImage& photo = artPhotograph();
  std::vector<passes::BoxPass> boxPasses;
  // A box of radius r spans the centre pixel and r on either side, so radius 10 divides by 21.
  // Preparing the passes here keeps the divisor lookup out of the timing.
  for (const int64_t radius : BoxBlurRadii(kSigma))
    boxPasses.push_back({radius, *passes::FindDivisor(2 * radius + 1)});
  for (auto _ : state) {
    // A new image each iteration, so allocating the output counts towards the time.
    QImage out(photo.size(), QImage::Format_RGBA8888);
    passes::BoxBlurSse2({photo.constBits(), photo.width(), photo.height(), photo.bytesPerLine()},
                        {out.bits(), out.width(), out.height(), out.bytesPerLine()}, boxPasses);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PreBlurImageSse2)->Unit(benchmark::kMillisecond);
#endif

void BM_ReferenceBlur(benchmark::State& state) {
  const QImage& photo = artPhotograph();
  for (auto _ : state) benchmark::DoNotOptimize(test::referenceBlur(photo, kSigma));
}

}  // namespace

BENCHMARK(BM_Memcpy12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreBlurImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceBlur)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
