/*
 * Tests the browsing of an album collection: ordering artists and albums, filtering by dynamic
 * range and source, the texts for both, and the model that holds the current choices. The ordering
 * and filter tests run tables of cases over small hand-made albums. The last test follows one
 * model through changes of choices and of collection, so its steps depend on each other. It also
 * waits for an index that is built in the background.
 */
#include "album_collection/browse_model.h"

#include "core/dispatch.h"

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::collection {
namespace {

using Strings = std::vector<std::string>;

// The title doubles as the ID, so albums in one test need different titles. Artist stays unset; a
// test that needs it sets it afterwards.
api::AlbumPtr album(const std::string& title, int64_t year, int8_t dr, const std::string& source = "CDROM") {
  auto a = std::make_shared<api::Album>();
  a->ID = title;
  a->Album = title;
  a->ReleaseYear = year;
  a->AverageDR = dr;
  a->Source = source;
  return a;
}

// Keeps the order of the albums, so that a comparison checks the sorting as well as the content.
Strings titles(const std::vector<api::AlbumPtr>& albums) {
  Strings out;
  for (const auto& a : albums) out.push_back(a->Album);
  return out;
}

// Numbers inside names, ties on every figure, and a name that differs only in case.
std::vector<ArtistShelf> shelves() {
  // The artists stand in an order that no case expects, so a sort that does nothing fails each
  // one. An artist's DR is the average of the albums: Zappa has (14 + 14 + 5) / 3 = 11.
  return {
      {"Band 10", {album("a", 2000, 12), album("b", 2001, 8)}},            // 2 albums, DR 10
      {"Band 9", {album("c", 2000, 10)}},                                  // 1 album, DR 10
      {"abba", {album("d", 1975, 9, "DOWNLOAD"), album("e", 1976, 11)}},  // 2 albums, DR 10
      {"Zappa", {album("f", 1970, 14), album("g", 1971, 14), album("h", 1972, 5)}},  // 3, DR 11
      {"Étoile", {album("i", 1999, 6, "SACD")}},                         // 1, DR 6
  };
}

TEST(BrowseArtists, EachOrderWithTies) {
  struct Case {
    ArtistOrder order;
    Strings expected;
  };
  // Ties fall back to the name order in both directions of DR: abba, Band 9 and Band 10 all
  // average 10 and stay in that order for highest and lowest alike.
  const Case cases[] = {
      // Locale-aware, numbers in natural order, accents and case not first.
      {ArtistOrder::Name, {"abba", "Band 9", "Band 10", "Étoile", "Zappa"}},
      {ArtistOrder::AlbumCount, {"Zappa", "abba", "Band 10", "Band 9", "Étoile"}},
      {ArtistOrder::HighestDR, {"Zappa", "abba", "Band 9", "Band 10", "Étoile"}},
      {ArtistOrder::LowestDR, {"Étoile", "abba", "Band 9", "Band 10", "Zappa"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrowseArtists(shelves(), c.order, {}).Artists, c.expected) << OrderKey(c.order);
  }
}

TEST(BrowseArtists, FiltersAndCounts) {
  struct Case {
    const char* what;
    AlbumFilter filter;
    ArtistOrder order;
    Strings artists;
    size_t shownAlbums;
  };
  // Choices within a group widen the result, while the two groups narrow each other. In "bands and
  // source" abba keeps its CD album of DR 11 but loses the download of DR 9, which gives 3 albums
  // with those of Band 9 and Band 10. An artist with no album left disappears, as Étoile does
  // there. An empty group lets everything pass.
  const Case cases[] = {
      {"nothing chosen", {}, ArtistOrder::Name, {"abba", "Band 9", "Band 10", "Étoile", "Zappa"}, 9},
      // DR 8 is compressed, as its badge is red.
      {"loud only", {{DRBand::Compressed}, {}}, ArtistOrder::Name, {"Band 10", "Étoile", "Zappa"}, 3},
      {"open only", {{DRBand::VeryDynamic}, {}}, ArtistOrder::Name, {"Zappa"}, 2},
      {"two bands", {{DRBand::Compressed, DRBand::VeryDynamic}, {}}, ArtistOrder::Name, {"Band 10", "Étoile", "Zappa"}, 5},
      {"all bands", {{DRBand::Compressed, DRBand::Moderate, DRBand::Dynamic, DRBand::VeryDynamic}, {}}, ArtistOrder::Name,
       {"abba", "Band 9", "Band 10", "Étoile", "Zappa"}, 9},
      {"one middle band", {{DRBand::Moderate}, {}}, ArtistOrder::Name, {"abba", "Band 9"}, 2},
      {"a source", {{}, {"Download"}}, ArtistOrder::Name, {"abba"}, 1},
      {"two sources", {{}, {"Download", "SACD"}}, ArtistOrder::Name, {"abba", "Étoile"}, 2},
      {"bands and source", {{DRBand::Moderate, DRBand::Dynamic}, {"CD"}}, ArtistOrder::Name, {"abba", "Band 9", "Band 10"}, 3},
      {"nothing passes", {{DRBand::VeryDynamic}, {"Download"}}, ArtistOrder::Name, {}, 0},
      // Counts are those of the shown albums: Zappa's loud album no longer counts.
      {"counts follow the filter", {{DRBand::Moderate, DRBand::Dynamic, DRBand::VeryDynamic}, {}}, ArtistOrder::AlbumCount,
       {"abba", "Zappa", "Band 9", "Band 10"}, 6},
      // So are the averages: without its loud album Zappa's is 14.
      {"averages follow the filter", {{DRBand::Moderate, DRBand::Dynamic, DRBand::VeryDynamic}, {}}, ArtistOrder::LowestDR,
       {"abba", "Band 9", "Band 10", "Zappa"}, 6},
  };
  for (const Case& c : cases) {
    const ArtistBrowse browse = BrowseArtists(shelves(), c.order, c.filter);
    EXPECT_EQ(browse.Artists, c.artists) << c.what;
    EXPECT_EQ(browse.ShownAlbums, c.shownAlbums) << c.what;
    // The totals describe the whole collection, so they stay the same whatever the filter hides.
    EXPECT_EQ(browse.TotalAlbums, 9u) << c.what;
    EXPECT_EQ(browse.TotalArtists, 5u) << c.what;
  }
}

TEST(BrowseAlbums, EachOrderKeepsTiesInPlace) {
  const std::vector<api::AlbumPtr> albums = {album("Track 10", 2001, 9), album("track 9", 1999, 12),
                                             album("Alpha", 2001, 12), album("Été", 2010, 5)};
  struct Case {
    AlbumOrder order;
    Strings expected;
  };
  // Ties keep the order of the input, not that of the title: Track 10 comes before Alpha for 2001,
  // and track 9 before Alpha for DR 12. LowestDR is therefore not simply HighestDR reversed.
  const Case cases[] = {
      {AlbumOrder::Newest, {"Été", "Track 10", "Alpha", "track 9"}},
      {AlbumOrder::Title, {"Alpha", "Été", "track 9", "Track 10"}},
      {AlbumOrder::HighestDR, {"track 9", "Alpha", "Track 10", "Été"}},
      {AlbumOrder::LowestDR, {"Été", "Track 10", "track 9", "Alpha"}},
  };
  for (const Case& c : cases) EXPECT_EQ(titles(BrowseAlbums(albums, c.order, {})), c.expected) << OrderKey(c.order);
  // The filter drops Été with its DR 5 and leaves the order of the others alone.
  EXPECT_EQ(titles(BrowseAlbums(albums, AlbumOrder::Newest, {{DRBand::Moderate, DRBand::Dynamic}, {}})),
            (Strings{"Track 10", "Alpha", "track 9"}));
}

TEST(AlbumFilter, BandsToggle) {
  AlbumFilter filter;
  EXPECT_FALSE(filter.Active());
  filter = filter.WithBandToggled(DRBand::VeryDynamic).WithBandToggled(DRBand::Compressed).WithSourceToggled("SACD");
  // Bands are kept in ascending order, not in the order of the toggles; here VeryDynamic was
  // chosen first. Two filters with the same bands thus compare equal.
  EXPECT_EQ(filter.Bands, (std::vector<DRBand>{DRBand::Compressed, DRBand::VeryDynamic}));
  EXPECT_TRUE(filter.Active());
  // A second toggle takes the choice out again, which leads back to the default filter.
  filter = filter.WithBandToggled(DRBand::Compressed).WithBandToggled(DRBand::VeryDynamic).WithSourceToggled("SACD");
  EXPECT_EQ(filter, AlbumFilter{});
}

// Each source its own chip: the known ones in the service's order, then the others as written,
// by name, then the albums without a source.
TEST(AlbumFilter, SourcesInTheServiceOrderThenOthersAsWritten) {
  // Sources that occur twice are listed once, and an empty source becomes "Unknown", which goes
  // last.
  EXPECT_EQ(SourcesOf({album("a", 1, 1, "DOWNLOAD"), album("b", 1, 1, "odd"), album("c", 1, 1, "CDROM"),
                       album("d", 1, 1, "DOWNLOAD"), album("e", 1, 1, "BLURAY"), album("f", 1, 1, ""),
                       album("g", 1, 1, "VINYL"), album("h", 1, 1, "VINYL"), album("i", 1, 1, "CASSETTE")}),
            (Strings{"CD", "Blu-ray", "Download", "CASSETTE", "VINYL", "odd", "Unknown"}));
}

// An album from a source the viewer does not know passes the chip of that source only.
TEST(AlbumFilter, AnUnknownSourceIsAGroupOfItsOwn) {
  const auto vinyl = album("a", 1, 1, "VINYL");
  const auto none = album("b", 1, 1, "");
  const auto cd = album("c", 1, 1, "CDROM");
  struct Case {
    Strings sources;
    std::vector<bool> passes;  // vinyl, none, cd
  };
  // Filters hold the names shown on the chips, so "CD" matches an album whose source is CDROM. The
  // match is exact in case: "vinyl" does not pass VINYL.
  const Case cases[] = {
      {{"VINYL"}, {true, false, false}},
      {{"Unknown"}, {false, true, false}},
      {{"CD", "VINYL"}, {true, false, true}},
      {{"vinyl"}, {false, false, false}},
  };
  for (const Case& c : cases) {
    const AlbumFilter filter{{}, c.sources};
    EXPECT_EQ((std::vector<bool>{filter.Passes(*vinyl), filter.Passes(*none), filter.Passes(*cd)}), c.passes)
        << FilterSummary(filter);
  }
}

TEST(AlbumFilter, SummaryInWords) {
  // "or" joins choices of one group and a dot separates the groups. "DR" is written once, before
  // the first band.
  const std::pair<AlbumFilter, const char*> cases[] = {
      {{}, ""},
      {{{DRBand::Moderate, DRBand::Dynamic}, {}}, "DR 9–10 or 11–13"},
      {{{DRBand::Compressed, DRBand::VeryDynamic}, {}}, "DR ≤ 8 or ≥ 14"},
      {{{}, {"CD", "SACD"}}, "CD or SACD"},
      {{{DRBand::Compressed}, {"Download"}}, "DR ≤ 8 · Download"},
  };
  for (const auto& [filter, words] : cases) EXPECT_EQ(FilterSummary(filter), words) << words;
}

TEST(BrowseText, CountsAndOrderKeys) {
  // When all are shown, the "of" part is left out. Both numbers get thousands separators.
  const std::tuple<size_t, size_t, const char*> counts[] = {
      {2000, 2000, "2,000 albums"}, {312, 2000, "312 of 2,000 albums"}, {0, 5, "0 of 5 albums"},
      {1234567, 1234567, "1,234,567 albums"}, {999, 1000, "999 of 1,000 albums"}};
  for (auto [shown, total, text] : counts) EXPECT_EQ(ShownOfTotal(shown, total, "albums"), text);

  // Each order must survive the way to its key and back.
  for (ArtistOrder order : kArtistOrders) EXPECT_EQ(ArtistOrderFromKey(OrderKey(order)), order);
  for (AlbumOrder order : kAlbumOrders) EXPECT_EQ(AlbumOrderFromKey(OrderKey(order)), order);
  // Text that is no key gives no order rather than a default, so the caller has to choose one.
  EXPECT_EQ(ArtistOrderFromKey("Name"), std::nullopt);
  EXPECT_EQ(AlbumOrderFromKey(""), std::nullopt);
}

TEST(BrowseModel, NotifiesChangesOnlyAndIndexesEachCollectionOnce) {
  BrowseModel model;
  int heard = 0;
  core::Subscription listening = model.AddListener([&](const BrowseChoices&) { ++heard; });
  // A new model already holds the default choices, so setting them is no change.
  model.Set({});
  EXPECT_EQ(heard, 0);
  model.Set({ArtistOrder::AlbumCount, AlbumOrder::Title, {}});
  model.Set({ArtistOrder::AlbumCount, AlbumOrder::Title, {}});
  EXPECT_EQ(heard, 1);
  listening.Cancel();  // a listener that went away hears nothing more
  // This does change the choices; only the cancelled listener keeps the count at 1. It also leaves
  // the defaults in place for the steps below.
  model.Set({});
  EXPECT_EQ(heard, 1);

  AlbumCollectionDomain domain(CollectionStateIsLoading);
  api::AlbumList list;
  auto a = album("Blue", 2000, 10);
  a->Artist = "Joni";
  list.Albums = {a};
  domain.UpdateCollection(&list);
  // The artists shown are worked out once for the grid and the sidebar, again for new choices
  // or a new collection.
  auto shown = model.Shown(domain);
  EXPECT_EQ(shown->Artists, (Strings{"Joni"}));
  // Compares the object itself, not its content: a second call must return the same result.
  EXPECT_EQ(model.Shown(domain), shown);
  model.Set({ArtistOrder::AlbumCount, AlbumOrder::Title, {}});
  auto reordered = model.Shown(domain);
  // The one artist reads the same in either order, so only the identity shows that the result was
  // made anew.
  EXPECT_NE(reordered, shown);
  EXPECT_EQ(reordered->Artists, (Strings{"Joni"}));
  // Even the same list counts as a new collection, so the earlier result is no longer used.
  domain.UpdateCollection(&list);
  EXPECT_NE(model.Shown(domain), reordered);

  // Made on the pool once per collection; those who asked meanwhile hear when it is there.
  int ready = 0;
  // While the index is being made the answer is null, and the callback tells when to ask again.
  // Both callers are called back, hence the wait for 2.
  EXPECT_EQ(model.IndexOf(domain, [&] { ++ready; }), nullptr);
  EXPECT_EQ(model.IndexOf(domain, [&] { ++ready; }), nullptr);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return ready == 2; }));
  auto first = model.IndexOf(domain);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, model.IndexOf(domain));
  // The lookup ignores case but returns the name as the album has it.
  EXPECT_EQ(first->Find("joni").Artists, (Strings{"Joni"}));
  domain.UpdateCollection(&list);
  // The finished index belongs to the previous collection, so the answer is null again instead of
  // the old one.
  EXPECT_EQ(model.IndexOf(domain, [&] { ++ready; }), nullptr);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return ready == 3; }));
  EXPECT_NE(first, model.IndexOf(domain));
}

}  // namespace
}  // namespace mirolt::collection
