#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// A text reduced to what a search compares: compatibility-decomposed (full-width letters become
// ASCII, ligatures their letters), accents dropped, case-folded ("Straße" → "strasse"), with
// every run of punctuation and blanks turned into one blank. Apostrophes vanish without
// splitting a word ("Don't" → "dont"). Every character of a CJK script starts a word of its own,
// so a CJK query matches anywhere inside a name.
struct FoldedText {
  std::u16string Text;
  std::vector<uint32_t> WordStarts;  // offsets into Text, ascending

  bool operator==(const FoldedText&) const = default;
};

FoldedText FoldForSearch(std::string_view utf8);

// Whether `query` (a FoldedText's Text) begins at one of the word starts of `text`; the
// position of the first such start, or -1.
int MatchAtWordStart(const FoldedText& text, std::u16string_view query);

// The text case-folded and nothing else: for queries made only of punctuation ("!!!"), which
// folding for search reduces to nothing and which are matched as plain substrings.
std::u16string CaseFoldOnly(std::string_view utf8);

}  // namespace mirolt::collection
