// Search as you type over 2,000 albums by 800 artists: one query against the prepared index,
// beside a baseline of a plain case-sensitive substring scan of the same names and titles (the
// least any search has to do). The figure to watch is the ratio, and that one keystroke stays
// far inside a 16 ms frame. Building the index happens once per loaded collection. A chip or a
// new order works out the grid's artists again: ordering and filtering all shelves, beside the
// same baseline.

#include "album_collection/browse_order.h"
#include "album_collection/search_index.h"
#include "tools/mrlt/sample-collection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using mirolt::api::AlbumPtr;

struct Corpus {
  std::vector<std::string> artists;
  std::vector<AlbumPtr> albums;
  std::vector<mirolt::collection::ArtistShelf> shelves;
};

const Corpus& corpus() {
  static const Corpus made = [] {
    mirolt::api::AlbumList list =
        mirolt::tools::MakeSampleCollection({.artists = 800, .albums = 2000, .seed = 2025, .coverSize = 0});
    Corpus c;
    c.albums = list.Albums;
    for (const AlbumPtr& album : list.Albums) {
      const auto at = static_cast<size_t>(std::find(c.artists.begin(), c.artists.end(), album->Artist) - c.artists.begin());
      if (at == c.artists.size()) {
        c.artists.push_back(album->Artist);
        c.shelves.push_back({album->Artist, {}});
      }
      c.shelves[at].Albums.push_back(album);
    }
    return c;
  }();
  return made;
}

// Queries as a user types them: one letter, a word start, a longer word, one that finds nothing.
const char* const kQueries[] = {"a", "the", "bl", "midnight", "zzqx"};

void BM_BaselineSubstringScan(benchmark::State& state) {
  const Corpus& c = corpus();
  const std::string query = kQueries[state.range(0)];
  for (auto _ : state) {
    size_t found = 0;
    for (const std::string& artist : c.artists) found += artist.find(query) != std::string::npos;
    for (const AlbumPtr& album : c.albums) found += album->Album.find(query) != std::string::npos;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BaselineSubstringScan)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexFind(benchmark::State& state) {
  const Corpus& c = corpus();
  const mirolt::collection::SearchIndex index(c.artists, c.albums);
  const std::string query = kQueries[state.range(0)];
  for (auto _ : state) {
    auto results = index.Find(query);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_SearchIndexFind)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexFindFiltered(benchmark::State& state) {
  const Corpus& c = corpus();
  const mirolt::collection::SearchIndex index(c.artists, c.albums);
  for (auto _ : state) {
    auto results = index.Find("the", [](const mirolt::api::Album& a) { return a.AverageDR >= 8; });
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_SearchIndexFindFiltered)->Unit(benchmark::kMicrosecond);

void BM_BrowseArtistsFiltered(benchmark::State& state) {
  using namespace mirolt::collection;
  const Corpus& c = corpus();
  const ArtistOrder order = kArtistOrders[state.range(0)];
  const AlbumFilter filter{{DRBand::Moderate, DRBand::Dynamic}, {}};
  for (auto _ : state) {
    ArtistBrowse shown = BrowseArtists(c.shelves, order, filter);
    benchmark::DoNotOptimize(shown);
  }
  state.SetLabel(std::string(OrderKey(order)));
}
BENCHMARK(BM_BrowseArtistsFiltered)->DenseRange(0, std::size(mirolt::collection::kArtistOrders) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_SearchIndexBuild(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    mirolt::collection::SearchIndex index(c.artists, c.albums);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
