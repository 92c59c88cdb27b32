#include "ui/components/track_table.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/components/column_layout.h"
#include "ui/components/copy_menu.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_size.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/white_text.h"

#include <QContextMenuEvent>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace mirolt::components {
namespace {

TextLabel* label(const QString& text, bool centeredAndBold, TextLabel::Wrap wrap = TextLabel::Wrap::Word) {
  auto* l = new TextLabel(text);
  l->SetWrap(wrap);
  if (centeredAndBold) {
    l->SetBold(true);
    l->SetAlignment(Qt::AlignHCenter);
  }
  return l;
}

// Header titles sit on the "primary" band and are always off-white. In a narrow table they wrap
// between words ("Average" over "dB").
TextLabel* boldLabel(const QString& text) {
  auto* l = new TextLabel(text);
  l->SetBold(true);
  l->SetWrap(TextLabel::Wrap::Word);
  theme::SetThemeOverride(l, theme::GlassLabelTheme());
  return l;
}

QString decibels(float value) { return QString::fromStdString(fmt::format("{:.2f}", value)); }

QWidget* newColumnRow(const std::vector<QWidget*>& cells, const std::shared_ptr<const TrackColumns>& widths) {
  auto* row = new QWidget;
  auto* columns = new columnLayout(widths, row);
  for (QWidget* cell : cells) columns->addWidget(cell);
  return row;
}

bool anyDuration(const std::vector<TrackRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const TrackRow& row) { return !row.Duration.isEmpty(); });
}

QStringList headerTitles(bool withDuration) {
  QStringList titles{QString(), QStringLiteral("Name"), QStringLiteral("DR"), QStringLiteral("Peak dB"),
                     QStringLiteral("Average dB")};
  if (withDuration) titles.append(QStringLiteral("Duration"));
  return titles;
}

QStringList cellTexts(const TrackRow& row, bool withDuration) {
  QStringList cells{QString::number(row.Position), row.Name, BadgeText(row.DR), decibels(row.PeakDB),
                    decibels(row.AvgDB)};
  if (withDuration) cells.append(row.Duration);
  return cells;
}

// The texts every column shows, measured once for all rows.
// `badgeWidth` is the widest badge's: a badge grows into a pill for a long number ("105").
std::shared_ptr<const TrackColumns> columnsOf(const std::vector<TrackRow>& rows, const QStringList& titles,
                                              int badgeWidth) {
  TrackColumnTexts texts;
  texts.nameTitle = titles[1];
  for (qsizetype i = 2; i < titles.size(); ++i) texts.values.push_back({titles[i], {}, 0});
  texts.values[0].fixedCellWidth = badgeWidth;
  const bool withDuration = titles.size() > 5;
  for (const TrackRow& row : rows) {
    const QStringList cells = cellTexts(row, withDuration);
    texts.positions.append(cells[0]);
    texts.names.append(cells[1]);
    for (qsizetype i = 3; i < cells.size(); ++i) texts.values[static_cast<size_t>(i - 2)].cells.append(cells[i]);
  }
  return std::make_shared<const TrackColumns>(std::move(texts));
}

}  // namespace

QString TracksAsText(const std::vector<TrackRow>& rows) {
  const bool withDuration = anyDuration(rows);
  QStringList titles = headerTitles(withDuration);
  titles.first() = QStringLiteral("#");
  QStringList lines{titles.join('\t')};
  for (const TrackRow& row : rows) lines.append(cellTexts(row, withDuration).join('\t'));
  return lines.join('\n') + '\n';
}

TrackTable::TrackTable(std::vector<TrackRow> rows, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)) {
  const bool withDuration = anyDuration(m_rows);
  auto* content = new QWidget;
  auto* column = new layout::BoxLayout(Qt::Vertical, content);

  m_headerBackground = new canvas::RectangleObject(theme::ThemeColor(this, theme::ColorNamePrimary));
  int badgeWidth = drSquircleSize;
  for (const TrackRow& row : m_rows) {
    m_badges.push_back(NewSquircle(row.DR, QSize(drSquircleSize, drSquircleSize)));
    badgeWidth = std::max(badgeWidth, m_badges.back()->minimumSizeHint().width());
  }
  const QStringList titleTexts = headerTitles(withDuration);
  const std::shared_ptr<const TrackColumns> widths = columnsOf(m_rows, titleTexts, badgeWidth);
  std::vector<QWidget*> titles;
  for (const QString& title : titleTexts) {
    TextLabel* titleLabel = boldLabel(title);
    m_labels.push_back(titleLabel);
    titles.push_back(titleLabel);
  }
  m_headerRow = newColumnRow(titles, widths);
  column->addWidget(layout::NewStack({m_headerBackground, m_headerRow}));

  for (size_t i = 0; i < m_rows.size(); ++i) {
    const TrackRow& row = m_rows[i];
    Squircle* badge = m_badges[i];
    TextLabel* name = label(row.Name, false, TextLabel::Wrap::Elide);
    name->SetSelectable(true);
    std::vector<TextLabel*> texts{label(QString::number(row.Position), true), name, label(decibels(row.PeakDB), false),
                                  label(decibels(row.AvgDB), false)};
    if (withDuration) texts.push_back(label(row.Duration, false));
    std::vector<QWidget*> cells{texts[0], texts[1], layout::FixedSize(badge), texts[2], texts[3]};
    if (withDuration) cells.push_back(texts[4]);
    QWidget* line = newColumnRow(cells, widths);
    column->addWidget(line);
    m_trackRows.push_back(line);
    m_labels.insert(m_labels.end(), texts.begin(), texts.end());
  }

  auto* fill = new layout::StackLayout(this);
  fill->addWidget(content);
}

void TrackTable::Refresh() {
  m_headerBackground->SetFillColor(theme::ThemeColor(this, theme::ColorNamePrimary));
  for (TextLabel* text : m_labels) text->Refresh();
  for (Squircle* badge : m_badges) badge->Refresh();
}

std::vector<CopyEntry> TrackTable::CopyEntriesAt(QPoint pos) const {
  std::vector<CopyEntry> entries;
  const bool withDuration = anyDuration(m_rows);
  for (std::size_t i = 0; i < m_trackRows.size() && i < m_rows.size(); ++i) {
    const QWidget* line = m_trackRows[i];
    if (QRect(line->mapTo(this, QPoint(0, 0)), line->size()).contains(pos)) {
      entries.push_back({QStringLiteral("Copy"), cellTexts(m_rows[i], withDuration).join('\t')});
    }
  }
  entries.push_back({QStringLiteral("Copy as text"), TracksAsText(m_rows)});
  return entries;
}

void TrackTable::contextMenuEvent(QContextMenuEvent* event) {
  PopUpCopyMenu(CopyEntriesAt(event->pos()), this, event->globalPos());
}

TrackTable* NewTrackTable(std::vector<TrackRow> rows, QWidget* parent) {
  return new TrackTable(std::move(rows), parent);
}

}  // namespace mirolt::components
