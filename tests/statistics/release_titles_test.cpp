/*
 * Pins down NormalizedTitle from both sides: one table lists titles with the exact form they must
 * be reduced to, the other lists pairs that must not fall together. A rule added to make more
 * releases match has to pass both.
 */
#include "statistics/release_titles.h"

#include <gtest/gtest.h>

namespace mirolt::statistics {
namespace {

TEST(ReleaseTitles, NormalisedForms) {
  // Release notes go whether bracketed, set off by a dash or colon, or bare at the end with their
  // year, and several in a row all go. The rest is lower-cased, loses Latin and Greek accents and
  // punctuation, and has its spaces collapsed; fullwidth letters become ordinary ones. A bracketed
  // word that is no release note only loses its brackets, as in "Live at Leeds (Live)".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Abbey Road", "abbey road"},
      {"Abbey Road (Remastered)", "abbey road"},
      {"Rumours [Super Deluxe Edition]", "rumours"},
      {"Led Zeppelin IV - 2014 Remaster", "led zeppelin iv"},
      {"Harvest 2009 Remaster", "harvest"},
      {"Who's Next (Remastered 2022) [Deluxe Edition]", "whos next"},
      {"Random Access Memories (10th Anniversary Edition)", "random access memories"},
      {"Kid A: Digitally Remastered Version", "kid a"},
      {"The Wall - 40th Anniversary Deluxe Edition", "the wall"},
      {"Tubular Bells (Collector’s Edition)", "tubular bells"},
      {"Pet Sounds (Mono)", "pet sounds"},
      {"Sgt. Pepper’s Lonely Hearts Club Band", "sgt peppers lonely hearts club band"},
      {"  Café   Tacvba!  ", "cafe tacvba"},
      {"Björk: Début", "bjork debut"},
      {"ＯＫ Ｃｏｍｐｕｔｅｒ（Ｒｅｍａｓｔｅｒｅｄ）", "ok computer"},
      {"Τραγούδια", "τραγουδια"},
      {"КИНО", "кино"},
      {"ガラスの少年", "ガラスの少年"},
      {"서태지와 아이들", "서태지와 아이들"},
      {"東京事変 (Remastered)", "東京事変"},
      // Nothing but a release note: the words stay, or the title would vanish.
      {"Remastered", "remastered"},
      {"(Deluxe Edition)", "deluxe edition"},
      // Words that only read as a release note next to "Edition" stay on their own.
      {"Something Special", "something special"},
      {"Limited", "limited"},
      {"Live at Leeds (Live)", "live at leeds live"},
  };
  for (const auto& [title, expected] : cases) EXPECT_EQ(NormalizedTitle(title), expected) << title;
}

TEST(ReleaseTitles, DifferentAlbumsStayApart) {
  // These guard against stripping too much: numbers, numerals and a plural ending tell albums
  // apart, and a title that is only a year must not be taken for a release year and emptied.
  const std::vector<std::pair<std::string, std::string>> pairs{
      {"ガラス", "カラス"},  // a voiced kana is another letter
      {"Greatest Hits", "Greatest Hits Vol. 2"},
      {"Use Your Illusion I", "Use Your Illusion II"},
      {"Something", "Something Special"},
      {"Live at Leeds", "Live at Leeds (Live)"},
      {"Blue", "Blues"},
      {"Кино", "Кино 2"},
      {"1999", "2000"},
  };
  for (const auto& [a, b] : pairs) EXPECT_NE(NormalizedTitle(a), NormalizedTitle(b)) << a << " / " << b;
}

}  // namespace
}  // namespace mirolt::statistics
