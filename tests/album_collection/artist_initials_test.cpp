/*
 * Checks how a name is cut down to at most two initials, from a table of names in UTF-8.
 */
#include "album_collection/artist_initials.h"

#include <gtest/gtest.h>

namespace mirolt::collection {
namespace {

TEST(ArtistInitials, FirstAndLastWordStandForTheName) {
  // A leading "The" is dropped only if a word follows, and words without a letter or digit are
  // skipped. The literal before "B" is split because B is a hex digit and would join the escape.
  struct Case {
    const char* name;
    const char* initials;
  } const cases[] = {
      {"Anna Ternheim", "AT"},
      {"anna ternheim", "AT"},
      {"Björk", "B"},
      {"The Crimson Mirrors", "CM"},
      {"The The", "T"},
      {"The", "T"},
      {"Ingrid & the Foxs", "IF"},
      {"  Spaced   Out  ", "SO"},
      {"\"Weird\" Al Yankovic", "WY"},
      {"2 Unlimited", "2U"},
      {"Émile Zola", "ÉZ"},
      {"E\xCC\x81mile", "E\xCC\x81"},  // a decomposed accent stays with its letter
      {"坂本龍一", "坂"},
      {"\xF0\x9D\x90\x80lpha Beta", "\xF0\x9D\x90\x80" "B"},  // a letter outside the BMP stays whole
      {"& - !", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArtistInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
  }
}

}  // namespace
}  // namespace mirolt::collection
