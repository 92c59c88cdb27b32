#include "statistics/release_titles.h"

#include <QRegularExpression>
#include <QString>

#include <array>
#include <vector>

namespace mirolt::statistics {
namespace {

// Release suffixes, matched at the end of a case-folded title and removed until none is left.
// Unbracketed words must read as a release note on their own: "Something Special" stays, while
// "Special Edition" goes.
constexpr std::array kReleaseSuffixes{
    // A bracketed note that names the release: "(Remastered)", "[Deluxe Edition]", "(Mono)".
    R"(\s*[(\[][^()\[\]]*\b(remaster|remastered|deluxe|expanded|anniversary|edition|reissue|bonus|special|collector['’]?s|legacy|mono|stereo|version|explicit|hi-res|24[- ]?bit)\b[^()\[\]]*[)\]]$)",
    // "2011 Remaster", "- Remastered 2009", ": Digitally Remastered Version".
    R"((\s+|\s*[-–—:/]\s*)(\d{4}\s+)?(digital(ly)?\s+)?remaster(ed)?(\s+(version|edition))?(\s+\d{4})?$)",
    // "Deluxe Edition", "- 40th Anniversary Super Deluxe Edition", "Expanded Version 2005".
    R"((\s+|\s*[-–—:/]\s*)(\d+(st|nd|rd|th)\s+)?((super|deluxe|expanded|special|anniversary|collector['’]?s|legacy|limited|remastered)\s+)+(edition|version)(\s+\d{4})?$)",
};

const std::vector<QRegularExpression>& releaseSuffixes() {
  static const std::vector<QRegularExpression> compiled = [] {
    std::vector<QRegularExpression> patterns;
    for (const char* pattern : kReleaseSuffixes) {
      patterns.emplace_back(QString::fromUtf8(pattern),
                            QRegularExpression::UseUnicodePropertiesOption);
    }
    return patterns;
  }();
  return compiled;
}

bool dropsAccents(QChar::Script script) {
  return script == QChar::Script_Latin || script == QChar::Script_Greek;
}

// Case folded, compatibility forms mapped to plain ones, accents on Latin and Greek letters
// dropped; every other combining mark stays with its letter.
QString folded(std::string_view title) {
  const QString decomposed =
      QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))
          .normalized(QString::NormalizationForm_KD);
  std::u32string kept;
  kept.reserve(static_cast<size_t>(decomposed.size()));
  QChar::Script baseScript = QChar::Script_Unknown;
  for (char32_t c : decomposed.toUcs4()) {
    if (QChar::isMark(c)) {
      if (dropsAccents(baseScript)) continue;
    } else {
      baseScript = QChar::script(c);
    }
    kept.push_back(c);
  }
  return QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size()))
      .normalized(QString::NormalizationForm_C)
      .toCaseFolded();
}

QString withoutReleaseSuffixes(const QString& title) {
  QString rest = title;
  for (bool removed = true; removed;) {
    removed = false;
    for (const QRegularExpression& suffix : releaseSuffixes()) {
      const QRegularExpressionMatch match = suffix.match(rest);
      if (!match.hasMatch()) continue;
      rest.truncate(match.capturedStart());
      removed = true;
    }
  }
  return rest;
}

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u02BC'; }

// Apostrophes vanish ("Pepper's" = "Peppers"), other punctuation and symbols separate words.
QString wordsOnly(const QString& title) {
  std::u32string words;
  bool pendingSpace = false;
  for (char32_t c : title.toUcs4()) {
    if (isApostrophe(c)) continue;
    const bool separator = QChar::isSpace(c) || QChar::isPunct(c) || QChar::isSymbol(c);
    if (separator) {
      pendingSpace = !words.empty();
      continue;
    }
    if (pendingSpace) words.push_back(U' ');
    pendingSpace = false;
    words.push_back(c);
  }
  return QString::fromUcs4(words.data(), static_cast<qsizetype>(words.size()));
}

}  // namespace

std::string NormalizedTitle(std::string_view title) {
  const QString all = folded(title);
  QString words = wordsOnly(withoutReleaseSuffixes(all));
  if (words.isEmpty()) words = wordsOnly(all);
  return words.toStdString();
}

}  // namespace mirolt::statistics
