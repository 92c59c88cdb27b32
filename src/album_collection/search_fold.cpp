#include "album_collection/search_fold.h"

#include <QChar>
#include <QList>
#include <QString>

namespace mirolt::collection {
namespace {

bool isCjk(char32_t c) {
  switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
      return true;
    default:
      return false;
  }
}

bool isMark(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u02BC'; }

// Letters that carry a stroke or are ligatures in their own right have no decomposition; they
// are read as the letters people type for them. "ß" folds to "ss" in full case folding, which
// Qt's simple folding leaves out.
std::u16string_view spelledOut(char32_t c) {
  switch (c) {
    case U'ß': case U'\u1E9E': return u"ss";
    case U'ø': return u"o";
    case U'ł': return u"l";
    case U'đ': return u"d";
    case U'ħ': return u"h";
    case U'ı': return u"i";
    case U'æ': return u"ae";
    case U'œ': return u"oe";
    case U'þ': return u"th";
    default: return {};
  }
}

void appendCodePoint(std::u16string& out, char32_t c) {
  if (QChar::requiresSurrogates(c)) {
    out += static_cast<char16_t>(QChar::highSurrogate(c));
    out += static_cast<char16_t>(QChar::lowSurrogate(c));
  } else {
    out += static_cast<char16_t>(c);
  }
}

// Decomposed, folded and stripped of accents, then composed again: CJK letters keep their
// marks (the voicing of kana), and composing joins them, and Hangul jamo, back into letters.
QString withoutAccents(std::string_view utf8) {
  // Folding before and after the decomposition: folding may give composed letters ("İ"), and
  // the decomposition may give letters with case ("Ⅻ" → "XII").
  const QString decomposed = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                                 .toCaseFolded()
                                 .normalized(QString::NormalizationForm_KD)
                                 .toCaseFolded();
  std::u16string kept;
  kept.reserve(static_cast<size_t>(decomposed.size()));
  bool lastCjk = false;
  for (char32_t c : decomposed.toUcs4()) {
    if (isMark(c)) {
      if (lastCjk) appendCodePoint(kept, c);
      continue;
    }
    lastCjk = isCjk(c);
    if (std::u16string_view letters = spelledOut(c); !letters.empty()) {
      kept += letters;
    } else {
      appendCodePoint(kept, c);
    }
  }
  return QString::fromStdU16String(kept).normalized(QString::NormalizationForm_C);
}

}  // namespace

FoldedText FoldForSearch(std::string_view utf8) {
  const QString letters = withoutAccents(utf8);
  FoldedText folded;
  folded.Text.reserve(static_cast<size_t>(letters.size()));
  bool afterSeparator = true;  // the next letter starts a word
  bool lastCjk = false;
  for (char32_t c : letters.toUcs4()) {
    if (isMark(c)) {
      appendCodePoint(folded.Text, c);  // a CJK mark that did not compose stays with its letter
      continue;
    }
    if (isApostrophe(c)) continue;
    if (!QChar::isLetterOrNumber(c)) {
      afterSeparator = true;
      continue;
    }
    const bool cjk = isCjk(c);
    if (afterSeparator && !folded.Text.empty()) folded.Text += u' ';
    if (afterSeparator || cjk || lastCjk) folded.WordStarts.push_back(static_cast<uint32_t>(folded.Text.size()));
    afterSeparator = false;
    lastCjk = cjk;
    appendCodePoint(folded.Text, c);
  }
  return folded;
}

int MatchAtWordStart(const FoldedText& text, std::u16string_view query) {
  if (query.empty()) return -1;
  const std::u16string_view whole = text.Text;
  for (uint32_t start : text.WordStarts) {
    if (whole.substr(start).starts_with(query)) return static_cast<int>(start);
  }
  return -1;
}

std::u16string CaseFoldOnly(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toCaseFolded().toStdU16String();
}

}  // namespace mirolt::collection
