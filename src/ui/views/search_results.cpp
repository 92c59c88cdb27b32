/*
 * Shows search results as a column of group headers, rows that can be opened, and messages.
 * SetResults rebuilds two lists: m_lines, with the text and position that painting, hit tests and
 * accessibility use, and m_rows, with the artist or album behind each row. A line of kind Row
 * carries its index in m_rows, and m_current is such an index too, which ties the lists together.
 * Keyboard, pointer and accessibility calls change m_current, and opening goes through
 * OpenCurrent. The lines are painted by a child widget, so a change of selection has to update
 * m_rowsView.
 */
#include "ui/views/search_results.h"

#include "ui/components/accessibility.h"

#include "ui/components/display_text.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace mirolt::views {
namespace {

constexpr int kSelectionAlpha = 150;
constexpr qreal kSelectionRadius = 6;
constexpr qreal kHeaderTextScale = 0.8;

QString groupHeader(const char* name, size_t count) {
  return QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(count);
}

// Beside an album's title: its artist and year, and, when the title did not match, what did.
QString albumDetail(const api::Album& album, collection::AlbumField matched) {
  QString detail = QStringLiteral("%1 · %2").arg(components::DisplayText(album.Artist)).arg(album.ReleaseYear);
  switch (matched) {
    // The title is already on the row, so a match there adds nothing.
    case collection::AlbumField::Title: break;
    case collection::AlbumField::Label:
      detail += QStringLiteral(" · label %1").arg(components::DisplayText(album.Label));
      break;
    case collection::AlbumField::CatalogNumber:
      detail += QStringLiteral(" · catalogue number %1").arg(components::DisplayText(album.CatalogNumber));
      break;
  }
  return detail;
}

}  // namespace

// Starts from the capped counts and takes rows away one at a time, from the longer group first,
// until the lines fit the height.
ResultRows ResultRowsThatFit(size_t artists, size_t albums, int height) {
  ResultRows rows{std::min<size_t>(artists, kSearchResultMaxArtists), std::min<size_t>(albums, kSearchResultMaxAlbums)};
  const int headers = (artists > 0 ? 1 : 0) + (albums > 0 ? 1 : 0);
  const int free = height - 2 * kSearchResultPadding - headers * kSearchResultHeaderHeight;
  // Clamped at 0 before the cast, since a negative number would become a huge unsigned count.
  const auto fitting = static_cast<size_t>(std::max(0, free / kSearchResultRowHeight));
  // A group cut short ends with a line saying how many more it found.
  const auto lines = [artists, albums](const ResultRows& r) {
    return r.Artists + r.Albums + (r.Artists < artists ? 1 : 0) + (r.Albums < albums ? 1 : 0);
  };
  // Take 3 artists and 6 albums, all within the caps, and room for 7 lines. Showing 5 albums still
  // needs 3 + 5 + 1 = 9 lines, because the "more" line takes the freed place; 4 albums need 8, and
  // 3 need 7, which fits.
  while (lines(rows) > fitting) {
    size_t& longer = rows.Albums >= rows.Artists ? rows.Albums : rows.Artists;
    // A group with results keeps at least one row, so in a very low panel the lines may exceed the
    // height. Stopping here also keeps the unsigned count from going below zero.
    if (longer <= 1) break;
    --longer;
  }
  return rows;
}

// The lines, painted above the glass (a child paints over its parent); the panel takes the
// pointer events.
class SearchResultsPanel::Rows : public QWidget {
 public:
  explicit Rows(SearchResultsPanel* panel) : QWidget(panel), m_panel(panel) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_panel->paintRows(painter);
  }

 private:
  SearchResultsPanel* m_panel;
};

SearchResultsPanel::SearchResultsPanel(glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent), m_glass(new glass::GlassPane(std::move(gpc), this)), m_rowsView(new Rows(this)) {
  // Without tracking, moves arrive only while a button is held, and hovering could not select a
  // row.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  components::EnsureComponentAccessibility();
  setAccessibleName(QStringLiteral("Search results"));
}

// m_height is both the top of the next line and the running total, so lines must be added from top
// to bottom, after SetResults has reset it to the upper padding.
void SearchResultsPanel::addLine(LineKind kind, QString text, QString detail, int row) {
  const int height = kind == LineKind::Header ? kSearchResultHeaderHeight : kSearchResultRowHeight;
  m_lines.push_back({kind, std::move(text), std::move(detail), row, m_height, height});
  m_height += height;
}

void SearchResultsPanel::addMoreLine(size_t hidden) {
  if (hidden == 0) return;
  addLine(LineKind::Message, QStringLiteral("%1 more — type more to narrow the search").arg(hidden));
}

void SearchResultsPanel::SetResults(const QString& query, collection::SearchResults results, int height) {
  m_lines.clear();
  m_rows.clear();
  m_height = kSearchResultPadding;
  if (results.Empty()) {
    addLine(LineKind::Message, QStringLiteral("No artist or album matches “%1”").arg(query));
  }
  const ResultRows shown = ResultRowsThatFit(results.Artists.size(), results.Albums.size(), height);
  if (!results.Artists.empty()) {
    addLine(LineKind::Header, groupHeader("Artists", results.Artists.size()));
    for (size_t i = 0; i < shown.Artists; ++i) {
      // The entry goes in before its line, because RowCount() - 1 must be its index; the albums
      // below follow the same order.
      m_rows.push_back({results.Artists[i], nullptr});
      addLine(LineKind::Row, components::DisplayText(results.Artists[i]), {}, RowCount() - 1);
    }
    addMoreLine(results.Artists.size() - shown.Artists);
  }
  if (!results.Albums.empty()) {
    addLine(LineKind::Header, groupHeader("Albums", results.Albums.size()));
    for (size_t i = 0; i < shown.Albums; ++i) {
      const api::AlbumPtr& album = results.Albums[i];
      m_rows.push_back({album->Artist, album});
      // AlbumMatchedBy runs parallel to Albums; an album without an entry there counts as matched
      // by title.
      const collection::AlbumField matched =
          i < results.AlbumMatchedBy.size() ? results.AlbumMatchedBy[i] : collection::AlbumField::Title;
      addLine(LineKind::Row, components::DisplayText(album->Album), albumDetail(*album, matched), RowCount() - 1);
    }
    addMoreLine(results.Albums.size() - shown.Albums);
  }
  m_height += kSearchResultPadding;
  // The first row starts out selected, so it can be opened without moving; -1 stands for no row at
  // all.
  m_current = m_rows.empty() ? -1 : 0;
  // sizeHint returns m_height, so the parent's layout has to learn that it changed.
  updateGeometry();
  m_rowsView->update();
  // What was found, read out as the query changes: the group headers, or the no-match line.
  QStringList found;
  for (const Line& line : m_lines) {
    if (line.kind != LineKind::Row) found << line.text;
  }
  setAccessibleDescription(found.join(QStringLiteral(", ")));
  components::AnnounceAlert(this);
}

void SearchResultsPanel::Move(int delta) {
  if (m_rows.empty()) return;
  // The selection stops at the ends instead of wrapping: with 5 rows, moving by 4 from row 3 gives
  // row 4. A move that changes nothing is not announced.
  const int next = std::clamp(m_current + delta, 0, RowCount() - 1);
  if (next == m_current) return;
  m_current = next;
  m_rowsView->update();
  components::AnnounceAccessibleItem(this, m_current);
}

bool SearchResultsPanel::OpenCurrent() {
  if (m_current < 0) return false;
  // Copied: opening may replace the results.
  const Row row = m_rows[static_cast<size_t>(m_current)];
  // Artist rows hold a null album, which is how the two kinds are told apart. The result says
  // whether there was a row to open, even if no callback is set.
  if (row.album) {
    if (OnOpenAlbum) OnOpenAlbum(row.album);
  } else if (OnOpenArtist) {
    OnOpenArtist(row.artist);
  }
  return true;
}

QStringList SearchResultsPanel::Lines() const {
  QStringList lines;
  for (const Line& line : m_lines) lines << line.Whole();
  return lines;
}

QSize SearchResultsPanel::sizeHint() const { return {0, m_height}; }

const SearchResultsPanel::Line* SearchResultsPanel::lineOfRow(int row) const {
  for (const Line& line : m_lines) {
    if (line.kind == LineKind::Row && line.row == row) return &line;
  }
  return nullptr;
}

QString SearchResultsPanel::AccessibleItemName(int item) const {
  const Line* line = lineOfRow(item);
  return line ? line->Whole() : QString();
}

// The same box that paintRows fills for the selection, in the panel's coordinates.
QRect SearchResultsPanel::AccessibleItemRect(int item) {
  const Line* line = lineOfRow(item);
  if (line == nullptr) return {};
  return {kSearchResultPadding, line->top, width() - 2 * kSearchResultPadding, line->height};
}

// Turns an absolute index into the step that Move expects, so the clamping and the announcement
// apply here too.
void SearchResultsPanel::FocusAccessibleItem(int item) { Move(item - m_current); }

void SearchResultsPanel::PressAccessibleItem(int item) {
  // Has to come first, as OpenCurrent opens whatever m_current points to.
  Move(item - m_current);
  OpenCurrent();
}

int SearchResultsPanel::rowAt(QPoint point) const {
  for (const Line& line : m_lines) {
    // The lower edge is excluded, so a point on the border of two rows belongs to the lower one.
    // Only the height counts; headers, messages and the padding give -1.
    if (line.kind == LineKind::Row && point.y() >= line.top && point.y() < line.top + line.height) return line.row;
  }
  return -1;
}

void SearchResultsPanel::paintRows(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor foreground = theme::ThemeColor(this, theme::ColorNameForeground);
  const QColor dim = theme::ThemeColor(this, theme::ColorNameForeground2);
  QColor selection = theme::ThemeColor(this, theme::ColorNameSelection);
  selection.setAlpha(kSelectionAlpha);
  const QFont plain = theme::ThemeFont(this);
  QFont header = theme::ThemeFont(this, {.bold = true});
  // Font pixel sizes must be above 0, hence the floor of 1; a size of 14 gives 11.2, rounded to
  // 11.
  header.setPixelSize(std::max(1, qRound(header.pixelSize() * kHeaderTextScale)));

  for (const Line& line : m_lines) {
    const QRect box(kSearchResultPadding, line.top, width() - 2 * kSearchResultPadding, line.height);
    const QRect text = box.adjusted(kSearchResultPadding, 0, -kSearchResultPadding, 0);
    switch (line.kind) {
      case LineKind::Header:
        painter.setFont(header);
        painter.setPen(dim);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, line.text.toUpper());
        break;
      case LineKind::Message:
        painter.setFont(plain);
        painter.setPen(foreground);
        painter.drawText(text, Qt::AlignCenter, line.text);
        break;
      case LineKind::Row: {
        // The selection is filled before the text is drawn, or it would cover it.
        if (line.row == m_current) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(selection);
          painter.drawRoundedRect(box, kSelectionRadius, kSelectionRadius);
        }
        painter.setFont(plain);
        painter.setPen(foreground);
        const QFontMetrics metrics(plain);
        const QString title = metrics.elidedText(line.text, Qt::ElideRight, text.width());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
        if (!line.detail.isEmpty()) {
          // Measured on the shortened title, so the detail starts right after what is really drawn
          // and is itself shortened to the room left.
          const int used = metrics.horizontalAdvance(title) + kSearchResultPadding * 2;
          const QRect rest = text.adjusted(used, 0, 0, 0);
          painter.setPen(dim);
          painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(line.detail, Qt::ElideRight, rest.width()));
        }
        break;
      }
    }
  }
}

void SearchResultsPanel::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  // Over a header or message the last selection stays, so the keyboard can go on from there.
  // Unlike Move, hovering announces nothing.
  if (row >= 0 && row != m_current) {
    m_current = row;
    m_rowsView->update();
  }
}

void SearchResultsPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint());
  if (row < 0) return;
  // Set from the release point itself, so the row under the pointer opens even if no move came
  // before.
  m_current = row;
  OpenCurrent();
}

void SearchResultsPanel::resizeEvent(QResizeEvent*) {
  m_glass->setGeometry(rect());
  // Both children cover the whole panel and so share its coordinates, which lets the positions in
  // m_lines serve painting and hit tests alike.
  m_rowsView->setGeometry(rect());
}

}  // namespace mirolt::views
