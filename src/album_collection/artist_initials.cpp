#include "album_collection/artist_initials.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace mirolt::collection {
namespace {

// Where the word's first letter or digit starts, code points outside the Basic Multilingual
// Plane included; -1 without one.
qsizetype firstLetterOrDigit(const QString& word) {
  for (qsizetype i = 0; i < word.size(); ++i) {
    char32_t code = word[i].unicode();
    if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(word[i], word[i + 1]);
    }
    if (QChar::isLetterOrNumber(code)) return i;
    if (code > 0xFFFF) ++i;
  }
  return -1;
}

// The word's first grapheme from its first letter or digit on (an opening quote or bracket is
// not part of the name's look).
QString firstGrapheme(const QString& word) {
  const QString rest = word.mid(firstLetterOrDigit(word));
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
  const qsizetype end = graphemes.toNextBoundary();
  return rest.left(end < 0 ? rest.size() : end).toUpper();
}

}  // namespace

QString ArtistInitials(const QString& name) {
  QStringList words;
  for (const QString& word : name.split(QChar(' '), Qt::SkipEmptyParts)) {
    if (firstLetterOrDigit(word) >= 0) words.push_back(word);
  }
  if (words.size() > 1 && words.front().compare(QStringLiteral("the"), Qt::CaseInsensitive) == 0) {
    words.pop_front();
  }
  if (words.isEmpty()) return {};
  if (words.size() == 1) return firstGrapheme(words.front());
  return firstGrapheme(words.front()) + firstGrapheme(words.back());
}

}  // namespace mirolt::collection
