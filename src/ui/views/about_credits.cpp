/*
 * Turns a Markdown table of picture credits into one row per author. BackgroundCredits reads the
 * file and hands its bytes to CreditRowsFromMarkdown, which works in three passes: it parses table
 * lines into Picture records, merges these by author name, then joins each author's pictures,
 * licences and packages into text. The helpers above it split a table line and strip a source down
 * to its package.
 */
#include "ui/views/about_credits.h"

#include "assets/images.h"
#include "core/log.h"
#include "ui/views/background_name.h"

#include <QStringList>

#include <algorithm>

namespace mirolt::views {
namespace {

constexpr char kCreditsFile[] = "CREDITS.md";
constexpr QLatin1StringView kPhotoExtension(".jpg");

struct Picture {
  QString name;     // file name without ".jpg"
  QString package;  // where the wallpaper was taken from
  QString author;
  QString licence;
};

// "| a | b |" → {"a", "b"}; anything that is not a table row gives nothing.
QStringList tableCells(const QString& line) {
  const QString row = line.trimmed();
  // A lone "|" both starts and ends with the bar, so the size check is what rejects it.
  if (!row.startsWith('|') || !row.endsWith('|') || row.size() < 2) return {};
  QStringList cells = row.mid(1, row.size() - 2).split('|');
  for (QString& cell : cells) cell = cell.trimmed();
  return cells;
}

// "Honeywave (plasma-workspace-wallpapers)" → "plasma-workspace-wallpapers"; the whole text
// when it has no bracketed part.
QString packageOf(const QString& source) {
  const qsizetype open = source.lastIndexOf('(');
  const qsizetype close = source.lastIndexOf(')');
  // The second test also covers a missing ")", where close is -1, and brackets in the wrong order,
  // as in "a) b (".
  if (open < 0 || close < open) return source;
  return source.mid(open + 1, close - open - 1).trimmed();
}

void appendOnce(QStringList& list, const QString& value) {
  if (!value.isEmpty() && !list.contains(value)) list.append(value);
}

}  // namespace

std::vector<CreditRow> CreditRowsFromMarkdown(std::string_view markdown) {
  std::vector<Picture> pictures;
  for (const QString& line : QString::fromUtf8(markdown.data(), static_cast<qsizetype>(markdown.size())).split('\n')) {
    const QStringList cells = tableCells(line);
    // Heading and separator rows fall out here because their first cell does not end in ".jpg". A
    // row without an author is dropped too, while an empty licence passes and is later skipped by
    // appendOnce.
    if (cells.size() < 4 || !cells[0].endsWith(kPhotoExtension) || cells[2].isEmpty()) continue;
    pictures.push_back({cells[0].chopped(kPhotoExtension.size()), packageOf(cells[1]), cells[2], cells[3]});
  }

  struct Author {
    QString name;
    QStringList pictures, licences, packages;
  };
  std::vector<Author> authors;
  for (const Picture& picture : pictures) {
    auto it = std::find_if(authors.begin(), authors.end(),
                           [&](const Author& a) { return a.name == picture.author; });
    // insert returns an iterator to the new element, so `it` stays usable even when the vector has
    // to reallocate.
    if (it == authors.end()) it = authors.insert(authors.end(), Author{picture.author, {}, {}, {}});
    // A name of two words ("New York") wraps only between names, never inside one.
    appendOnce(it->pictures, BackgroundDisplayName(picture.name.toStdString()).replace(' ', QChar::Nbsp));
    appendOnce(it->licences, picture.licence);
    appendOnce(it->packages, picture.package);
  }

  std::vector<CreditRow> rows;
  for (const Author& author : authors) {
    QString credit = author.name;
    if (!author.licences.isEmpty()) credit += QStringLiteral(", ") + author.licences.join(QStringLiteral(", "));
    if (!author.packages.isEmpty()) credit += QStringLiteral(" (") + author.packages.join(QStringLiteral(", ")) + ')';
    rows.push_back({author.pictures.join(QStringLiteral(", ")), credit});
  }
  return rows;
}

std::vector<CreditRow> BackgroundCredits() {
  Result<QByteArray> file = assets::Images.ReadFile(kCreditsFile);
  if (!file) {
    core::Logf("WARN: background credits unavailable: {}", core::Escape(file.error().text));
    return {};
  }
  return CreditRowsFromMarkdown(std::string_view(file->constData(), static_cast<size_t>(file->size())));
}

}  // namespace mirolt::views
