#include "ui/views/album_row.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/clickable_label.h"
#include "ui/components/display_text.h"
#include "ui/components/squircle.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/center_layout.h"
#include "ui/layout/item_layout.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/theme.h"
#include "ui/views/album_information.h"

#include <QVarLengthArray>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace mirolt::views {
namespace {

// The DR heading followed by its badges, with the theme's padding between them. The badges
// always keep their size; in a narrow row the heading gives up width first and ends in "…".
class drRowLayout : public layout::ItemLayout {
 public:
  using ItemLayout::ItemLayout;

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override {
    if (m_items.isEmpty()) return {0, 0};
    const int pad = padding();
    QVarLengthArray<QSize, 8> mins;
    int height = 0;
    int badgesWidth = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
      mins.append(layout::MinSizeOf(m_items[i]));
      height = std::max(height, mins.back().height());
      if (i > 0) badgesWidth += pad + mins.back().width();
    }
    const int headingWidth =
        std::max(0, std::min(m_items[0]->widget()->sizeHint().width(), rect.width() - badgesWidth));
    place(pass, m_items[0], QRect(rect.x(), rect.y(), headingWidth, rect.height()));
    int x = rect.x() + headingWidth;
    for (qsizetype i = 1; i < m_items.size(); ++i) {
      x += pad;
      place(pass, m_items[i], QRect(x, rect.y(), mins[i].width(), rect.height()));
      x += mins[i].width();
    }
    return {mins[0].width() + badgesWidth, height};
  }
};

// Fact lines end in "…" when the row is too narrow for them, with the whole line as tooltip.
canvas::TextObject* factLabel(const QString& value) {
  canvas::TextObject* label = monospacedLabel(value);
  label->SetElide(true);
  return label;
}

// One fact of the album: the label's own tabs line the values up; the value comes on one line,
// without the spaces it may be padded with. Empty when the album has no value for it.
QString text(const std::string& format, const std::string& value) {
  const QString shown = components::DisplayText(value).simplified();
  if (shown.isEmpty()) return {};
  return QString::fromStdString(fmt::format(fmt::runtime(format), shown.toStdString()));
}

}  // namespace

AlbumRow::AlbumRow(QWidget* parent) : QWidget(parent) {
  // The template's only child is an invisible strut fixing the row height.
  auto* strut = new canvas::RectangleObject(Qt::transparent);
  strut->SetMinSize(QSize(0, kAlbumRowHeight));
  m_strut = strut;
  auto* stack = new layout::StackLayout(this);
  stack->addWidget(m_strut);
}

void AlbumRow::Show(const api::AlbumPtr& album, const std::optional<QImage>& image, std::function<void()> onClick) {
  m_album = album;
  m_shows->fetch_add(1);
  if (!m_content) {
    m_content = new AlbumRowContent;
    layout()->addWidget(m_content);
    m_content->show();
    m_strut->hide();
  }
  m_content->Fill(*album, image, std::move(onClick));
}

canvas::TextObject* monospacedLabel(const QString& value) {
  auto* label = new canvas::TextObject(value, theme::ThemeColor(nullptr, theme::ColorNameForeground));
  label->SetTextSize(theme::ThemeSize(nullptr, theme::SizeNameText));
  return label;
}

AlbumRowContent::AlbumRowContent(QWidget* parent)
    : QWidget(parent),
      m_cover(new AlbumCover(detailedAlbumArtSize)),
      m_title(components::NewClickableLabel(QString(), nullptr)) {
  // One line, so that a long title never pushes the facts out of the row.
  m_title->SetMaxLines(1);
  // The cover opens the album as the title does.
  m_cover->SetOnTap([this] { m_title->Tapped(); });
  const QSize badge(components::drSquircleSize, components::drSquircleSize);
  for (components::Squircle*& squircle : m_badges) squircle = components::NewSquircle(0, badge);
  for (canvas::TextObject*& fact : m_facts) fact = factLabel(QString());

  auto* drRow = layout::NewContainer(
      new drRowLayout, {factLabel(QStringLiteral("Average / Maximum / Minimum DR:")), layout::NewCenter({m_badges[0]}),
                        layout::NewCenter({m_badges[1]}), layout::NewCenter({m_badges[2]})});
  auto* facts = layout::NewPadded(
      {layout::NewVBox({drRow, m_facts[0], m_facts[1], m_facts[2], m_facts[3], m_facts[4]})});

  auto* body = layout::NewBorder(nullptr, nullptr, layout::NewPadded({m_cover}), nullptr,
                                 {layout::NewPadded({layout::NewVBox({m_title, facts})})});
  auto* stack = new layout::StackLayout(this);
  stack->addWidget(new canvas::RectangleObject(QColor::fromRgba(kAlbumRowVeil)));
  stack->addWidget(body);
}

void AlbumRowContent::Fill(const api::Album& album, const std::optional<QImage>& image,
                           std::function<void()> onClick) {
  m_title->SetText(TitleWithYear(album));
  m_cover->setAccessibleName(QStringLiteral("Cover of %1").arg(TitleWithYear(album)));
  m_title->OnTap = std::move(onClick);
  m_cover->SetPicture(image.value_or(QImage()));
  const std::array<int8_t, 3> figures{album.AverageDR, album.MaximumDR, album.MinimumDR};
  for (size_t i = 0; i < m_badges.size(); ++i) m_badges[i]->SetValue(figures[i]);
  const std::array<QString, 5> facts{
      text("Source:\t\t{}", album.SourceFriendly()), text("Barcode:\t\t{}", album.Barcode),
      text("Label:\t\t\t{}", album.Label),           text("Catalog Number:\t{}", album.CatalogNumber),
      text("Country:\t\t{}", album.Country)};
  for (size_t i = 0; i < m_facts.size(); ++i) {
    m_facts[i]->SetText(facts[i]);
    m_facts[i]->setVisible(!facts[i].isEmpty());
  }
}

}  // namespace mirolt::views
