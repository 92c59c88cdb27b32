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

QWidget* newColumnRow(const std::vector<QWidget*>& cells) {
  auto* row = new QWidget;
  auto* columns = new columnLayout(row);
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
  std::vector<QWidget*> titles;
  for (const QString& title : headerTitles(withDuration)) {
    TextLabel* titleLabel = boldLabel(title);
    m_labels.push_back(titleLabel);
    titles.push_back(titleLabel);
  }
  m_headerRow = newColumnRow(titles);
  column->addWidget(layout::NewStack({m_headerBackground, m_headerRow}));

  for (const TrackRow& row : m_rows) {
    Squircle* badge = NewSquircle(row.DR, QSize(drSquircleSize, drSquircleSize));
    TextLabel* name = label(row.Name, false, TextLabel::Wrap::Elide);
    name->SetSelectable(true);
    std::vector<TextLabel*> texts{label(QString::number(row.Position), true), name, label(decibels(row.PeakDB), false),
                                  label(decibels(row.AvgDB), false)};
    if (withDuration) texts.push_back(label(row.Duration, false));
    std::vector<QWidget*> cells{texts[0], texts[1], layout::FixedSize(badge), texts[2], texts[3]};
    if (withDuration) cells.push_back(texts[4]);
    QWidget* line = newColumnRow(cells);
    column->addWidget(line);
    m_trackRows.push_back(line);
    m_labels.insert(m_labels.end(), texts.begin(), texts.end());
    m_badges.push_back(badge);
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
