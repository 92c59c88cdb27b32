#pragma once

#include <QString>

namespace mirolt::collection {

// The one or two characters that stand for an artist where no cover does: the first character
// (a whole grapheme, accents included) of the first and of the last word that holds a letter or
// digit, in upper case. A leading "The" is skipped when other words follow, so that the article
// does not stand for the name. "Anna Ternheim" → "AT", "The Crimson Mirrors" → "CM",
// "Ingrid & the Foxs" → "IF", "Björk" → "B", "坂本龍一" → "坂". Empty for a name without any.
QString ArtistInitials(const QString& name);

}  // namespace mirolt::collection
