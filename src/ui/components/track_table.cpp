/*
 * Builds the track table from widgets that are made once and refilled for each album. The header
 * and the lines lay out their cells through one shared TrackColumns, so SetRows() first fills the
 * lines, then hands over the new texts, then invalidates the layouts that may still hold old
 * widths. Cell texts and titles are matched by index alone: headerTitles(), cellTexts(),
 * columnTexts() and the cells in newLine() must keep the same column order. The copied text comes
 * from the same cell texts that are measured.
 */
#include "ui/components/track_table.h"

#include "ui/components/accessibility.h"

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

// Two decimals at all times, so -13.5 reads "-13.50"; fmt writes a point whatever the locale.
QString decibels(float value) { return QString::fromStdString(fmt::format("{:.2f}", value)); }

// Cells take their columns by their order in `cells`. The layout shares ownership of the widths
// but sees them as const; only the table changes the texts behind them.
QWidget* newColumnRow(const std::vector<QWidget*>& cells, const std::shared_ptr<const TrackColumns>& widths) {
  auto* row = new QWidget;
  auto* columns = new columnLayout(widths, row);
  for (QWidget* cell : cells) columns->addWidget(cell);
  return row;
}

// One row with a duration is enough to give the whole table the column; rows without one then show
// an empty cell.
bool anyDuration(const std::vector<TrackRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const TrackRow& row) { return !row.Duration.isEmpty(); });
}

// The first title is empty because the position column has no heading on screen. Duration must
// stay last: it is the one optional column, and SetRows() hides it through m_titles.back().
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
TrackColumnTexts columnTexts(const std::vector<TrackRow>& rows, const QStringList& titles, int badgeWidth) {
  TrackColumnTexts texts;
  texts.nameTitle = titles[1];
  // Titles 0 and 1 belong to the position and name columns, so title i describes value column i -
  // 2: DR is values[0] and Duration, when present, values[3].
  for (qsizetype i = 2; i < titles.size(); ++i) texts.values.push_back({titles[i], {}, 0});
  texts.values[0].fixedCellWidth = badgeWidth;
  // Five titles come without Duration, six with it, so the count tells whether cellTexts() must
  // append that cell.
  const bool withDuration = titles.size() > 5;
  for (const TrackRow& row : rows) {
    const QStringList cells = cellTexts(row, withDuration);
    texts.positions.append(cells[0]);
    texts.names.append(cells[1]);
    // Starts at 3 to skip the DR text: that column holds a badge, whose width is already set as
    // fixedCellWidth.
    for (qsizetype i = 3; i < cells.size(); ++i) texts.values[static_cast<size_t>(i - 2)].cells.append(cells[i]);
  }
  return texts;
}

}  // namespace

QString AccessibleRowText(const TrackRow& row) {
  // The name is put in last, so a "%1" within a track's name is not taken for a placeholder.
  QStringList parts{QStringLiteral("%1. %2").arg(row.Position).arg(row.Name),
                    row.DR == 0 ? QStringLiteral("DR not measured") : QStringLiteral("DR %1").arg(row.DR),
                    QStringLiteral("peak %1 dB").arg(decibels(row.PeakDB)),
                    QStringLiteral("average %1 dB").arg(decibels(row.AvgDB))};
  if (!row.Duration.isEmpty()) parts << row.Duration;
  return parts.join(QStringLiteral(", "));
}

QString TracksAsText(const std::vector<TrackRow>& rows) {
  const bool withDuration = anyDuration(rows);
  QStringList titles = headerTitles(withDuration);
  titles.first() = QStringLiteral("#");
  QStringList lines{titles.join('\t')};
  for (const TrackRow& row : rows) lines.append(cellTexts(row, withDuration).join('\t'));
  return lines.join('\n') + '\n';
}

// The column texts start empty because the layouts need the shared object before there are rows.
// SetRows() has to come last: it uses the titles, the header row and the layouts of both m_content
// and the table itself.
TrackTable::TrackTable(std::vector<TrackRow> rows, QWidget* parent)
    : QWidget(parent), m_content(new QWidget), m_columns(std::make_shared<TrackColumns>(TrackColumnTexts{})) {
  auto* column = new layout::BoxLayout(Qt::Vertical, m_content);
  m_headerBackground = new canvas::RectangleObject(theme::ThemeColor(this, theme::ColorNamePrimary));
  std::vector<QWidget*> titles;
  for (const QString& title : headerTitles(true)) {
    m_titles.push_back(boldLabel(title));
    titles.push_back(m_titles.back());
  }
  m_headerRow = newColumnRow(titles, m_columns);
  // A table of rows to assistive technology, each row read as the line it shows.
  SetAccessibleRole(this, QAccessible::Table);
  setAccessibleName(QStringLiteral("Tracks"));
  SetAccessibleRole(m_headerRow, QAccessible::Row);
  // mid(1) leaves out the empty position title, which would otherwise begin the name with a comma.
  m_headerRow->setAccessibleName(headerTitles(true).mid(1).join(QStringLiteral(", ")));
  column->addWidget(layout::NewStack({m_headerBackground, m_headerRow}));
  auto* fill = new layout::StackLayout(this);
  fill->addWidget(m_content);
  SetRows(std::move(rows));
}

// Makes an empty line and adds it below the others; fill() gives it its track. The position label
// is bold because columnTexts() has positions measured in bold, and the name is elided rather than
// wrapped since its column is the one that gives way.
TrackTable::Line TrackTable::newLine() {
  Line line;
  line.position = label(QString(), true);
  line.name = label(QString(), false, TextLabel::Wrap::Elide);
  line.name->SetSelectable(true);
  line.badge = NewSquircle(0, QSize(drSquircleSize, drSquircleSize));
  line.peak = label(QString(), false);
  line.average = label(QString(), false);
  line.duration = label(QString(), false);
  line.row = newColumnRow(
      {line.position, line.name, layout::FixedSize(line.badge), line.peak, line.average, line.duration}, m_columns);
  SetAccessibleRole(line.row, QAccessible::Row);
  m_content->layout()->addWidget(line.row);
  return line;
}

void TrackTable::fill(const Line& line, const TrackRow& row, bool withDuration) {
  line.position->SetText(QString::number(row.Position));
  line.name->SetText(row.Name);
  line.badge->SetValueAndFit(row.DR);
  line.peak->SetText(decibels(row.PeakDB));
  line.average->SetText(decibels(row.AvgDB));
  line.duration->SetText(row.Duration);
  line.duration->setVisible(withDuration);
  line.row->setAccessibleName(AccessibleRowText(row));
}

void TrackTable::SetRows(std::vector<TrackRow> rows) {
  m_rows = std::move(rows);
  const bool withDuration = anyDuration(m_rows);
  while (m_lines.size() < m_rows.size()) m_lines.push_back(newLine());
  m_trackRows.clear();
  int badgeWidth = drSquircleSize;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    const bool shown = i < m_rows.size();
    if (shown) {
      fill(line, m_rows[i], withDuration);
      // Read after fill(), as the badge's width depends on the value just set. Hidden lines are
      // left out, so an earlier album's wide badge does not widen this one's column.
      badgeWidth = std::max(badgeWidth, line.badge->minimumSizeHint().width());
      m_trackRows.push_back(line.row);
    }
    line.row->setVisible(shown);
  }
  m_titles.back()->setVisible(withDuration);
  // Titles and cells are built with the same withDuration, so without durations there is no fourth
  // value column.
  m_columns->SetTexts(columnTexts(m_rows, headerTitles(withDuration), badgeWidth));
  // Every row measures the new texts: none may keep the widths it placed its cells at.
  m_headerRow->layout()->invalidate();
  m_headerRow->parentWidget()->layout()->invalidate();
  for (const Line& line : m_lines) line.row->layout()->invalidate();
  m_content->layout()->invalidate();
  layout()->invalidate();
  updateGeometry();
}

// Hidden lines are refreshed too, since SetRows() may show them again later without refreshing
// them. The columns need no call here: they compare the theme whenever they are asked for widths.
void TrackTable::Refresh() {
  m_headerBackground->SetFillColor(theme::ThemeColor(this, theme::ColorNamePrimary));
  for (TextLabel* title : m_titles) title->Refresh();
  for (const Line& line : m_lines) {
    for (TextLabel* text : {line.position, line.name, line.peak, line.average, line.duration}) text->Refresh();
    line.badge->Refresh();
  }
}

std::vector<CopyEntry> TrackTable::CopyEntriesAt(QPoint pos) const {
  std::vector<CopyEntry> entries;
  const bool withDuration = anyDuration(m_rows);
  // Row widgets sit inside nested parents, so each one's origin is mapped to the table before
  // comparing with `pos`. Over the header or below the last row nothing matches, and only the
  // whole-table entry is offered.
  for (std::size_t i = 0; i < m_trackRows.size() && i < m_rows.size(); ++i) {
    const QWidget* line = m_trackRows[i];
    if (QRect(line->mapTo(this, QPoint(0, 0)), line->size()).contains(pos)) {
      // Whether there is a Duration field depends on the whole table, so a row lacking one still
      // ends in an empty field and lines up when pasted beside others.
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
