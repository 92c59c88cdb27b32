#pragma once

#include "model/api/album.h"
#include "ui/components/double_column_table.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mirolt::views {

// One line of the information card: its caption, the text it shows (and copies), and how it is
// drawn.
struct InfoField {
  enum class Kind { Text, Badge, Link, Legend };
  QString Label;
  QString Text;
  Kind Shown = Kind::Text;
  int8_t DR = 0;  // for Kind::Badge

  bool operator==(const InfoField&) const = default;
};

// The release year as shown; empty for a year of 0 or less, which is left out.
QString ReleaseYearText(int64_t year);
// "Title [1999]", or the title alone without a year; "Untitled" stands in for an empty title.
QString TitleWithYear(const api::Album& album);
// "Artist - 1999", or the artist alone without a year.
QString AlbumSubtitle(const api::Album& album);
// "Artist - Album (1999)": what Copy on an album gives.
QString AlbumCopyText(const api::Album& album);

// The album's length from its DR report, when the report covers every track ("45:12").
std::optional<QString> AlbumLengthText(const api::Album& album);

// The lines of the information card, in order. The release year, the length and every empty value
// are left out; the DR scale follows the DR figures. Values are shown without the runs of spaces
// some are padded with.
std::vector<InfoField> AlbumInformationFields(const api::Album& album);
// Every line but the legend as "caption<TAB>text", one a line: Copy as text on the card.
QString AlbumInformationText(const api::Album& album);

// The information card's content: labels (each with Copy in its context menu), DR badges, the
// web links and the DR legend. Made once with a line for every caption; each album fills it, and
// the lines it has nothing for are hidden.
class AlbumInformationTable : public components::DoubleColumnTable {
 public:
  AlbumInformationTable(std::vector<components::DoubleColumnRow> rows,
                        std::vector<std::function<void(const InfoField&)>> setters);

  void Fill(const api::Album& album);

 private:
  // One a line, setting a field into its value.
  std::vector<std::function<void(const InfoField&)>> m_setters;
};

AlbumInformationTable* NewAlbumInformationTable();

}  // namespace mirolt::views
