#pragma once

#include <string>
#include <string_view>

namespace mirolt::statistics {

// The form of an album title under which two releases of one album compare equal: release
// suffixes such as "(Remastered)", "[Deluxe Edition]" or "- 2011 Remaster" removed, then case
// folded, accents on Latin and Greek letters dropped, full-width and other compatibility forms
// mapped to their plain letters, apostrophes dropped and every other punctuation mark or symbol
// turned into a space, and runs of spaces collapsed. Letters of other scripts are kept as they
// are (a kana with its voicing mark is another word). A title that is nothing but a release
// suffix keeps its words.
std::string NormalizedTitle(std::string_view title);

}  // namespace mirolt::statistics
