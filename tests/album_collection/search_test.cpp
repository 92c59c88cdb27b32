#include "album_collection/search_index.h"

#include <gtest/gtest.h>

#include <memory>

namespace mirolt::collection {
namespace {

using Strings = std::vector<std::string>;

api::AlbumPtr album(std::string artist, std::string title, std::string label = {}, std::string catalog = {},
                    int8_t dr = 10) {
  auto a = std::make_shared<api::Album>();
  a->ID = artist + "/" + title;
  a->Artist = std::move(artist);
  a->Album = std::move(title);
  a->Label = std::move(label);
  a->CatalogNumber = std::move(catalog);
  a->AverageDR = dr;
  return a;
}

Strings titles(const std::vector<api::AlbumPtr>& albums) {
  Strings out;
  for (const auto& a : albums) out.push_back(a->Album);
  return out;
}

struct MatchCase {
  const char* name;
  const char* query;
  bool matches;
};

// Every rule of matching on one artist name at a time.
TEST(SearchMatching, NameAgainstQuery) {
  const MatchCase cases[] = {
      // accents, both ways
      {"Café Tacvba", "cafe", true},
      {"Cafe Tacvba", "café", true},
      {"Björk", "bjork", true},
      {"Sigur Rós", "ros", true},
      {"Mötley Crüe", "MOTLEY CRUE", true},
      // case and full case folding
      {"Straße", "strasse", true},
      {"STRASSE", "straße", true},
      {"Røyksopp", "royksopp", true},
      // width and compatibility forms
      {"ＹＭＯ", "ymo", true},
      {"YMO", "ｙｍｏ", true},
      {"ﬁnal Fantasy", "final", true},
      // start of any word only
      {"The Beatles", "beat", true},
      {"The Beatles", "eatles", false},
      {"The Beatles", "the beat", true},
      {"AC/DC", "dc", true},
      {"AC/DC", "ac/dc", true},
      {"AC/DC", "ac dc", true},
      {"Guns N' Roses", "guns n roses", true},
      {"Don't Stop", "dont", true},
      {"Sunn O)))", "sunn o", true},
      // one letter
      {"Queen", "q", true},
      {"Queen", "u", false},
      {"Pink Floyd", "f", true},
      // digits
      {"Blink-182", "182", true},
      {"Blink-182", "82", false},
      // CJK by substring, kana keep their voicing
      {"坂本龍一", "龍一", true},
      {"坂本龍一", "本", true},
      {"宇多田ヒカル", "ヒカル", true},
      {"ガガ", "カ", false},
      {"방탄소년단", "소년", true},
      // punctuation alone is looked for as typed
      {"!!!", "!!!", true},
      {"!!!", "!", true},
      {"Queen", "!!!", false},
      // nothing to look for
      {"Queen", "", false},
      {"Queen", "   ", false},
  };
  for (const MatchCase& c : cases) {
    const SearchIndex index({c.name}, {});
    EXPECT_EQ(index.Find(c.query).Artists.size() == 1, c.matches) << c.name << " / " << c.query;
  }
}

TEST(SearchMatching, FoldedTextMarksWordStarts) {
  const FoldedText folded = FoldForSearch("  Hello, World!  ");
  EXPECT_EQ(folded.Text, u"hello world");
  EXPECT_EQ(folded.WordStarts, (std::vector<uint32_t>{0, 6}));
  EXPECT_EQ(FoldForSearch("東京2020").WordStarts, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(SearchIndex, GroupsRanksAndSideFields) {
  const std::vector<api::AlbumPtr> albums = {
      album("Queen", "A Night at the Opera"),
      album("Queen", "Opera Classics"),
      album("Opeth", "Blackwater Park"),
      album("Mozart", "Requiem", "Opera Records"),
      album("Mozart", "Symphonies", "DG", "OPERA-7"),
  };
  const SearchIndex index({"Mozart", "Opeth", "Queen", "Phantom of the Opera"}, albums);
  const SearchResults found = index.Find("ope");
  // A name beginning with the query first, then later words; albums by title before label and
  // catalogue number.
  EXPECT_EQ(found.Artists, (Strings{"Opeth", "Phantom of the Opera"}));
  EXPECT_EQ(titles(found.Albums), (Strings{"Opera Classics", "A Night at the Opera", "Requiem", "Symphonies"}));
  // Each album says what matched, so the results can tell why it is listed.
  EXPECT_EQ(found.AlbumMatchedBy, (std::vector<AlbumField>{AlbumField::Title, AlbumField::Title, AlbumField::Label,
                                                           AlbumField::CatalogNumber}));
  EXPECT_EQ(index.Find("o").Artists, (Strings{"Opeth", "Phantom of the Opera"}));
  EXPECT_TRUE(index.Find("zzz").Empty());
}

TEST(SearchIndex, FindsOnlyWhatTheFilterShows) {
  const std::vector<api::AlbumPtr> albums = {
      album("Loud Band", "Loud One", "", "", 5),
      album("Quiet Band", "Quiet One", "", "", 15),
  };
  const SearchIndex index({"Loud Band", "Quiet Band"}, albums);
  const auto open = [](const api::Album& a) { return a.AverageDR >= 14; };
  const SearchResults found = index.Find("band", open);
  EXPECT_EQ(found.Artists, (Strings{"Quiet Band"}));
  EXPECT_EQ(titles(index.Find("one", open).Albums), (Strings{"Quiet One"}));
  EXPECT_EQ(index.Find("one").Albums.size(), 2u);
}

}  // namespace
}  // namespace mirolt::collection
