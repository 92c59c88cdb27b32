#pragma once

#include "model/api/album.h"
#include "ui/components/double_column_table.h"

#include <QString>

#include <cstdint>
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
// "Artist - 1999", or the artist alone without a year.
QString AlbumSubtitle(const api::Album& album);
// "Artist - Album (1999)": what Copy on an album gives.
QString AlbumCopyText(const api::Album& album);

// The album's length from its DR report, when the report covers every track ("45:12").
std::optional<QString> AlbumLengthText(const api::Album& album);

// The lines of the information card, in order. The release year and the length are left out when
// unknown; the DR scale follows the DR figures.
std::vector<InfoField> AlbumInformationFields(const api::Album& album);
// Every line but the legend as "caption<TAB>text", one a line: Copy as text on the card.
QString AlbumInformationText(const api::Album& album);

// The information card's content: labels (each with Copy in its context menu), DR badges, the
// web links and the DR legend.
components::DoubleColumnTable* albumInformation(const api::Album& album);

}  // namespace mirolt::views
