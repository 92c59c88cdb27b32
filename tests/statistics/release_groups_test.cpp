/*
 * Checks how releases of one album are found and compared. OtherReleases picks the albums that
 * share artist and normalised title with a given one, BestMasterDR takes the highest figure of
 * such a group, and WidestReleaseSpreads ranks whole groups by the distance between their highest
 * and lowest DR. The first and last work on the same shelf of albums.
 */
#include "statistics/release_groups.h"

#include "statistics/albums.h"

#include <gtest/gtest.h>

namespace mirolt::statistics {
namespace {

using test::MakeAlbum;
using test::TitlesOf;

// Tests pick albums by their position here (0, 3, 4 and 9), so add new ones at the end.
std::vector<api::AlbumPtr> shelf() {
  return {
      MakeAlbum("X", "Dark Side", 1973, 13),
      MakeAlbum("X", "Dark Side (2011 Remaster)", 2011, 9),
      MakeAlbum("X", "DARK SIDE [Deluxe Edition]", 2016, 7),
      MakeAlbum("Y", "Dark Side", 1990, 5),  // another artist's album
      MakeAlbum("X", "The Wall", 1979, 12),
      MakeAlbum("X", "Wall", 1980, 10),  // another title
      MakeAlbum("X", "Echoes", 2001, 8),
      MakeAlbum("X", "Echoes (Mono)", 2001, 8),  // no difference to show
      MakeAlbum("Z", "Q", 1990, 11),
      MakeAlbum("Z", "Q (Remastered)", 2000, 0),  // not measured
      MakeAlbum("Z", "Blue", 1971, 10),
      MakeAlbum("Z", "Blue - 2009 Remaster", 2009, 12),
  };
}

TEST(ReleaseGroups, OtherReleasesShareArtistAndNormalisedTitle) {
  const auto albums = shelf();
  EXPECT_EQ(TitlesOf(OtherReleases(*albums[0], albums)),
            (std::vector<std::string>{"Dark Side (2011 Remaster)", "DARK SIDE [Deluxe Edition]"}));
  EXPECT_TRUE(OtherReleases(*albums[3], albums).empty());
  EXPECT_TRUE(OtherReleases(*albums[4], albums).empty());
  // Album 9 has no measurement, yet its other release is found: grouping looks at artist and
  // title, not at DR.
  EXPECT_EQ(TitlesOf(OtherReleases(*albums[9], albums)), (std::vector<std::string>{"Q"}));
}

TEST(ReleaseGroups, BestMasterIsTheHighestMeasuredFigureWhenReleasesDiffer) {
  struct Case {
    std::vector<int> figures;
    std::optional<int> best;
  };
  // Zeros are ignored before comparing: {0, 5} leaves one figure and so no best, while {0, 6, 4}
  // leaves two that differ. A shared top figure, as in {9, 12, 12}, still counts as best.
  const std::vector<Case> cases{
      {{13, 9, 7}, 13}, {{9, 12, 12}, 12}, {{8, 8}, std::nullopt}, {{0, 5}, std::nullopt},
      {{0, 0}, std::nullopt}, {{}, std::nullopt}, {{0, 6, 4}, 6},
  };
  for (const Case& c : cases) {
    std::vector<api::AlbumPtr> releases;
    for (int dr : c.figures) releases.push_back(MakeAlbum("A", "T", 2000, dr));
    EXPECT_EQ(BestMasterDR(releases), c.best) << ::testing::PrintToString(c.figures);
  }
}

TEST(ReleaseGroups, WidestSpreadsComeFirstAndEqualFiguresAreLeftOut) {
  const auto spreads = WidestReleaseSpreads(shelf(), 10);
  // Dark Side spreads 13 - 7 = 6 and Blue 12 - 10 = 2. The two Echoes are equal and Q has only one
  // measured release, so neither forms an entry.
  ASSERT_EQ(spreads.size(), 2u);
  EXPECT_EQ(spreads[0].Spread, 6);
  EXPECT_EQ(TitlesOf(spreads[0].Releases),
            (std::vector<std::string>{"Dark Side", "Dark Side (2011 Remaster)", "DARK SIDE [Deluxe Edition]"}));
  EXPECT_EQ(spreads[1].Spread, 2);
  // Releases within a group run from the highest DR down, which puts the 2009 remaster (12) before
  // the older album (10).
  EXPECT_EQ(TitlesOf(spreads[1].Releases), (std::vector<std::string>{"Blue - 2009 Remaster", "Blue"}));
  EXPECT_EQ(WidestReleaseSpreads(shelf(), 1).size(), 1u);
}

}  // namespace
}  // namespace mirolt::statistics
