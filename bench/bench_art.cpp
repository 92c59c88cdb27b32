// Cover art decoding for the artist grid: one 600 × 600 JPEG cover per artist, 800 artists, made
// in memory at start. Every artist's thumbnail is asked for on one and two threads, in covers per second,
// beside base64-decoding the same covers (the floor of any decoding) and decoding them at full size.

#include "album_collection/album_art.h"
#include "album_collection/album_collection_domain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace mirolt::collection {
namespace {

constexpr int kArtists = 800;
constexpr int kCoverEdge = 600;
constexpr int kJpegQuality = 85;

// A cover with smooth colour fields, a few hard edges and some grain, so that its JPEG is about
// as large and as costly to decode as a scanned sleeve.
QImage coverPicture(int index) {
  QImage image(kCoverEdge, kCoverEdge, QImage::Format_RGB32);
  std::mt19937 random(static_cast<unsigned>(index));
  std::uniform_int_distribution<int> grain(-12, 12);
  const double phase = index * 0.37;
  for (int y = 0; y < kCoverEdge; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kCoverEdge; ++x) {
      int band = ((x / 75) + (y / 120) + index) % 3;
      int r = static_cast<int>(128 + 100 * std::sin(x * 0.011 + phase)) + band * 20 + grain(random);
      int g = static_cast<int>(128 + 100 * std::sin(y * 0.017 - phase)) + grain(random);
      int b = static_cast<int>(128 + 100 * std::cos((x + y) * 0.007 + phase)) - band * 20 + grain(random);
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

struct Collection {
  api::AlbumList list;
  std::vector<QByteArray> base64;  // the covers' Base64 text, for the baseline
  size_t jpegBytes = 0;
};

const Collection& collection() {
  static const Collection built = [] {
    Collection made;
    for (int i = 0; i < kArtists; ++i) {
      QByteArray jpeg;
      QBuffer buffer(&jpeg);
      buffer.open(QIODevice::WriteOnly);
      coverPicture(i).save(&buffer, "JPEG", kJpegQuality);
      made.jpegBytes += static_cast<size_t>(jpeg.size());
      made.base64.push_back(jpeg.toBase64());

      auto album = std::make_shared<api::Album>();
      album->ID = "album-" + std::to_string(i);
      album->Artist = "Artist " + std::to_string(i);
      album->Art = "data:image/jpeg;base64," + made.base64.back().toStdString();
      made.list.Albums.push_back(std::move(album));
    }
    return made;
  }();
  return built;
}

void setCovers(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kArtists);
  state.counters["jpeg_kb_per_cover"] =
      static_cast<double>(collection().jpegBytes) / kArtists / 1024.0;
}

void BM_Base64Baseline(benchmark::State& state) {
  for (auto _ : state) {
    for (const QByteArray& text : collection().base64) {
      auto bytes = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
      benchmark::DoNotOptimize(bytes.decoded.data());
    }
  }
  setCovers(state);
}

void BM_FullSizeDecode(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& album : collection().list.Albums) {
      auto picture = decodeAlbumArt(*album);
      benchmark::DoNotOptimize(picture->constBits());
    }
  }
  setCovers(state);
}

// Every artist's thumbnail asked for by `threads` threads at once, as the grid's pool tasks ask
// for the pictures near the view. Whether each is decoded or reused depends on the domain.
int askEveryThumbnail(AlbumCollectionDomain& domain, int threads) {
  const std::vector<std::string> artists = domain.Artists().Get();
  std::atomic<size_t> next = 0;
  std::atomic<int> thumbnails = 0;
  std::vector<std::jthread> askers;
  for (int i = 0; i < threads; ++i) {
    askers.emplace_back([&] {
      for (size_t at = next++; at < artists.size(); at = next++) thumbnails += domain.ArtistThumbnail(artists[at]).has_value();
    });
  }
  askers.clear();
  return thumbnails;
}

// A fresh collection for every pass, so that every cover is decoded.
void BM_ArtistThumbnails(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  int thumbnails = 0;
  for (auto _ : state) {
    state.PauseTiming();
    domain.UpdateCollection(&collection().list);
    state.ResumeTiming();
    thumbnails += askEveryThumbnail(domain, threads);
  }
  if (thumbnails != state.iterations() * kArtists) state.SkipWithError("missing thumbnails");
  setCovers(state);
}

// Asked again over the same collection, the kept thumbnails are reused.
void BM_ArtistThumbnailsReuse(benchmark::State& state) {
  AlbumCollectionDomain domain(CollectionStateIsLoading);
  domain.UpdateCollection(&collection().list);
  askEveryThumbnail(domain, 2);
  for (auto _ : state) askEveryThumbnail(domain, static_cast<int>(state.range(0)));
  setCovers(state);
}

BENCHMARK(BM_Base64Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullSizeDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArtistThumbnails)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArtistThumbnailsReuse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mirolt::collection

int main(int argc, char** argv) {
  // The image plug-ins are found the same way as in the viewer.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  mirolt::collection::collection();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
