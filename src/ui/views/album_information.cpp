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

namespace mirolt::views {
namespace {

// Values wrap at word boundaries rather than hold the page wider than the window; the pointer
// can select a part of one.
QWidget* copyableLabel(const QString& text) {
  auto* value = new components::TextLabel(text);
  value->SetWrap(components::TextLabel::Wrap::Word);
  value->SetSelectable(true);
  if (!text.isEmpty()) {
    components::AddCopyMenu(value, [text] { return std::vector<components::CopyEntry>{{"Copy", text}}; });
  }
  return value;
}

// A badge that keeps its size, with the theme's padding around it.
QWidget* drBadge(int8_t value) {
  return layout::NewPadded({layout::FixedSize(components::NewSquircle(
      value, QSize(components::drSquircleSize, components::drSquircleSize)))});
}

QWidget* fieldWidget(const InfoField& field) {
  switch (field.Shown) {
    case InfoField::Kind::Badge: return drBadge(field.DR);
    case InfoField::Kind::Link: return new components::LinkLabel(field.Text);
    case InfoField::Kind::Legend: return new components::DrLegend;
    case InfoField::Kind::Text: break;
  }
  return copyableLabel(field.Text);
}

InfoField text(const char* label, const std::string& value) {
  return {QString::fromLatin1(label), components::DisplayText(value)};
}

InfoField badge(const char* label, int8_t value) {
  return {QString::fromLatin1(label), components::BadgeText(value), InfoField::Kind::Badge, value};
}

}  // namespace

QString ReleaseYearText(int64_t year) { return year > 0 ? QString::number(year) : QString(); }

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
  const auto seconds = collection::AlbumSeconds(collection::ParseDrReport(album.DRLog), album.Tracks.size());
  if (!seconds) return std::nullopt;
  return QString::fromStdString(collection::FormatDuration(*seconds));
}

std::vector<InfoField> AlbumInformationFields(const api::Album& album) {
  std::vector<InfoField> fields{text("Artist", album.Artist), text("Album", album.Album)};
  if (album.ReleaseYear > 0) fields.push_back({"Release Year", ReleaseYearText(album.ReleaseYear)});
  if (const auto length = AlbumLengthText(album)) fields.push_back({"Length", *length});
  fields.push_back(badge("Album DR", album.AverageDR));
  fields.push_back(badge("Minimum DR", album.MinimumDR));
  fields.push_back(badge("Maximum DR", album.MaximumDR));
  fields.push_back({"DR scale", QString(), InfoField::Kind::Legend});
  fields.push_back(text("Source", album.SourceFriendly()));
  fields.push_back(text("Label", album.Label));
  fields.push_back(text("Label code (optional)", album.LabelCode));
  fields.push_back(text("Catalog number", album.CatalogNumber));
  fields.push_back(text("Barcode", album.Barcode));
  fields.push_back(text("Country", album.Country));
  InfoField discogs = text("Discogs URL", album.DiscogsURL);
  discogs.Shown = InfoField::Kind::Link;
  InfoField bandcamp = text("Bandcamp URL", album.BandcampURL);
  bandcamp.Shown = InfoField::Kind::Link;
  fields.push_back(discogs);
  fields.push_back(bandcamp);
  fields.push_back(text("Comments", album.Comment));
  return fields;
}

QString AlbumInformationText(const api::Album& album) {
  QString lines;
  for (const InfoField& field : AlbumInformationFields(album)) {
    if (field.Shown == InfoField::Kind::Legend) continue;
    lines += field.Label + '\t' + field.Text + '\n';
  }
  return lines;
}

components::DoubleColumnTable* albumInformation(const api::Album& album) {
  std::vector<components::DoubleColumnRow> rows;
  for (const InfoField& field : AlbumInformationFields(album)) rows.push_back({field.Label, fieldWidget(field)});
  return components::NewDoubleColumnTable(std::move(rows));
}

}  // namespace mirolt::views
