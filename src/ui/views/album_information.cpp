/*
 * Turns an album into the captioned lines of the information card and into short title and copy
 * texts. kInfoLines is the table behind the card: AlbumInformationFields runs its functions to
 * collect the fields an album has, AlbumInformationText joins them, and NewAlbumInformationTable
 * makes a widget and a setter for each entry. Fill later pairs fields with widgets by walking the
 * same table, so its order decides the order on screen and in the copied text.
 */
#include "ui/views/album_information.h"

#include "album_collection/dr_report.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/components/dr_legend.h"
#include "ui/components/link_label.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/layout/fixed_size.h"
#include "ui/layout/padded_layout.h"

#include <functional>
#include <iterator>

namespace mirolt::views {
namespace {

// Runs of spaces (a value padded to a fixed width in the meter's software) and surrounding
// space say nothing; a value that is nothing but space is empty.
InfoField text(const char* label, const std::string& value) {
  return {QString::fromLatin1(label), components::DisplayText(value).simplified()};
}

// Text carries the figure as words for copying, while the number itself travels in DR, which the
// squircle's setter reads.
InfoField badge(const char* label, int8_t value) {
  return {QString::fromLatin1(label), components::BadgeText(value), InfoField::Kind::Badge, value};
}

// Going through text() gives an address the same clean-up, so one made of spaces becomes empty and
// unlessEmpty drops it.
InfoField link(const char* label, const std::string& value) {
  InfoField field = text(label, value);
  field.Shown = InfoField::Kind::Link;
  return field;
}

// One line of the card: its caption, how it shows, and its field for an album (none when the
// album has nothing to say there).
struct InfoLine {
  const char* label;
  // The widget is chosen from this before any album is known, so it must agree with the Shown kind
  // of the fields that `field` returns.
  InfoField::Kind kind;
  std::optional<InfoField> (*field)(const char* label, const api::Album& album);
};

std::optional<InfoField> unlessEmpty(InfoField field) {
  if (field.Text.isEmpty()) return std::nullopt;
  return field;
}

// An entry's position is also the index of its widget and its setter. Captions must be unique,
// because Fill matches fields to lines by caption. The badge and legend entries return a field for
// every album; the others can return none, which hides their line.
constexpr InfoLine kInfoLines[] = {
    {"Artist", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Artist)); }},
    {"Album", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Album)); }},
    {"Release Year", InfoField::Kind::Text,
     [](const char* l, const api::Album& a) { return unlessEmpty({l, ReleaseYearText(a.ReleaseYear)}); }},
    {"Length", InfoField::Kind::Text,
     [](const char* l, const api::Album& a) -> std::optional<InfoField> {
       if (auto length = AlbumLengthText(a)) return InfoField{l, *length};
       return std::nullopt;
     }},
    {"Album DR", InfoField::Kind::Badge, [](const char* l, const api::Album& a) { return std::optional(badge(l, a.AverageDR)); }},
    {"Minimum DR", InfoField::Kind::Badge, [](const char* l, const api::Album& a) { return std::optional(badge(l, a.MinimumDR)); }},
    {"Maximum DR", InfoField::Kind::Badge, [](const char* l, const api::Album& a) { return std::optional(badge(l, a.MaximumDR)); }},
    {"DR scale", InfoField::Kind::Legend,
     [](const char* l, const api::Album&) { return std::optional(InfoField{l, QString(), InfoField::Kind::Legend}); }},
    {"Source", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.SourceFriendly())); }},
    {"Label", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Label)); }},
    {"Label code (optional)", InfoField::Kind::Text,
     [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.LabelCode)); }},
    {"Catalog number", InfoField::Kind::Text,
     [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.CatalogNumber)); }},
    {"Barcode", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Barcode)); }},
    {"Country", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Country)); }},
    {"Discogs URL", InfoField::Kind::Link, [](const char* l, const api::Album& a) { return unlessEmpty(link(l, a.DiscogsURL)); }},
    {"Bandcamp URL", InfoField::Kind::Link,
     [](const char* l, const api::Album& a) { return unlessEmpty(link(l, a.BandcampURL)); }},
    {"Comments", InfoField::Kind::Text, [](const char* l, const api::Album& a) { return unlessEmpty(text(l, a.Comment)); }},
};

// Values wrap at word boundaries rather than hold the page wider than the window; the pointer
// can select a part of one, and the context menu copies the value shown.
components::TextLabel* copyableLabel() {
  auto* value = new components::TextLabel(QString());
  value->SetWrap(components::TextLabel::Wrap::Word);
  value->SetSelectable(true);
  // The text is read when the callback runs rather than captured here, because the label starts
  // empty and is refilled for each album.
  components::AddCopyMenu(value, [value] {
    if (value->Text().isEmpty()) return std::vector<components::CopyEntry>{};
    return std::vector<components::CopyEntry>{{"Copy", value->Text()}};
  });
  return value;
}

// A line's value and how a field is set into it.
struct LineValue {
  QWidget* widget;
  std::function<void(const InfoField&)> set;
};

// Pairs a new widget with a setter that captures a pointer to it, or for a badge to the squircle
// inside the padding, so a setter must not run after its widget is gone.
LineValue lineValue(InfoField::Kind kind) {
  switch (kind) {
    case InfoField::Kind::Badge: {
      // A badge that keeps its size, with the theme's padding around it.
      auto* squircle = components::NewSquircle(0, QSize(components::drSquircleSize, components::drSquircleSize));
      return {layout::NewPadded({layout::FixedSize(squircle)}),
              [squircle](const InfoField& field) { squircle->SetValueAndFit(field.DR); }};
    }
    case InfoField::Kind::Link: {
      auto* link = new components::LinkLabel(QString());
      return {link, [link](const InfoField& field) { link->SetAddress(field.Text); }};
    }
    // The scale does not depend on the album, so its setter has nothing to do.
    case InfoField::Kind::Legend: return {new components::DrLegend, [](const InfoField&) {}};
    case InfoField::Kind::Text: break;
  }
  components::TextLabel* label = copyableLabel();
  return {label, [label](const InfoField& field) { label->SetText(field.Text); }};
}

}  // namespace

QString ReleaseYearText(int64_t year) { return year > 0 ? QString::number(year) : QString(); }

QString TitleWithYear(const api::Album& album) {
  // A title of nothing but spaces simplifies to empty, so it becomes "Untitled" too.
  QString title = components::DisplayText(album.Album).simplified();
  if (title.isEmpty()) title = QStringLiteral("Untitled");
  const QString year = ReleaseYearText(album.ReleaseYear);
  return year.isEmpty() ? title : title + QStringLiteral(" [") + year + ']';
}

QString AlbumSubtitle(const api::Album& album) {
  const QString artist = components::DisplayText(album.Artist);
  const QString year = ReleaseYearText(album.ReleaseYear);
  return year.isEmpty() ? artist : artist + QStringLiteral(" - ") + year;
}

QString AlbumCopyText(const api::Album& album) {
  QString text = components::DisplayText(album.Artist) + QStringLiteral(" - ") + components::DisplayText(album.Album);
  const QString year = ReleaseYearText(album.ReleaseYear);
  if (!year.isEmpty()) text += QStringLiteral(" (") + year + ')';
  return text;
}

std::optional<QString> AlbumLengthText(const api::Album& album) {
  // The track count lets AlbumSeconds turn down a report that does not cover the album, so the
  // Length line is left out rather than showing too short a time. The log is parsed anew on every
  // call.
  const auto seconds = collection::AlbumSeconds(collection::ParseDrReport(album.DRLog), album.Tracks.size());
  if (!seconds) return std::nullopt;
  return QString::fromStdString(collection::FormatDuration(*seconds));
}

std::vector<InfoField> AlbumInformationFields(const api::Album& album) {
  std::vector<InfoField> fields;
  for (const InfoLine& line : kInfoLines) {
    if (auto field = line.field(line.label, album)) fields.push_back(std::move(*field));
  }
  return fields;
}

QString AlbumInformationText(const api::Album& album) {
  QString lines;
  for (const InfoField& field : AlbumInformationFields(album)) {
    if (field.Shown == InfoField::Kind::Legend) continue;
    // The free-text values went through simplified(), which turns line breaks and tabs into
    // spaces, so even a comment of several lines stays on one row here.
    lines += field.Label + '\t' + field.Text + '\n';
  }
  return lines;
}

AlbumInformationTable* NewAlbumInformationTable() {
  std::vector<components::DoubleColumnRow> rows;
  std::vector<std::function<void(const InfoField&)>> setters;
  // Both vectors grow by one per entry in the same pass, which is what lets Fill use one index for
  // the caption, the setter and the line's widget.
  for (const InfoLine& line : kInfoLines) {
    LineValue value = lineValue(line.kind);
    rows.push_back({QString::fromLatin1(line.label), value.widget});
    setters.push_back(std::move(value.set));
  }
  return new AlbumInformationTable(std::move(rows), std::move(setters));
}

AlbumInformationTable::AlbumInformationTable(std::vector<components::DoubleColumnRow> rows,
                                             std::vector<std::function<void(const InfoField&)>> setters)
    : DoubleColumnTable(std::move(rows)), m_setters(std::move(setters)) {}

void AlbumInformationTable::Fill(const api::Album& album) {
  // The fields come in the order of the lines, each line at most once.
  const std::vector<InfoField> fields = AlbumInformationFields(album);
  // Lines and fields are walked together, and `next` moves on only at a match. For an album with
  // an artist, no title and the year 1999, i = 0 takes "Artist", i = 1 finds "Release Year"
  // waiting and hides "Album", and i = 2 takes the year. A field out of table order would hold up
  // the walk and leave the remaining lines hidden.
  auto next = fields.begin();
  for (size_t i = 0; i < std::size(kInfoLines); ++i) {
    const bool shown = next != fields.end() && next->Label == QLatin1String(kInfoLines[i].label);
    if (shown) m_setters[i](*next++);
    // A hidden line keeps the value of an earlier album until a matching field overwrites it.
    Lines()[i]->setVisible(shown);
  }
  // Showing or hiding lines changes the height the table needs, so the layout around it is told to
  // ask again.
  updateGeometry();
}

}  // namespace mirolt::views
