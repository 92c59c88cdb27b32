#pragma once

#include "ui/components/accessible_items.h"
#include "album_collection/search_index.h"
#include "ui/glass_pane/config.h"

#include <QPainter>

#include <climits>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace mirolt::glass {
class GlassPane;
}

namespace mirolt::views {

inline constexpr int kSearchResultRowHeight = 28;
inline constexpr int kSearchResultHeaderHeight = 26;
inline constexpr int kSearchResultPadding = 8;
// At most this many rows of each group are listed; the group's header still counts them all.
inline constexpr int kSearchResultMaxArtists = 5;
inline constexpr int kSearchResultMaxAlbums = 8;

// How many artist and album rows to list when `height` pixels are free for the panel: at most
// the group limits, and fewer when the panel would not fit, the longer group giving way first
// (each group keeps one row while it has results). A group cut short takes one more line, which
// says how many it leaves out.
struct ResultRows {
  size_t Artists = 0;
  size_t Albums = 0;
  bool operator==(const ResultRows&) const = default;
};
ResultRows ResultRowsThatFit(size_t artists, size_t albums, int height);

// What a search found, on glass: a group "Artists" and a group "Albums", each headed by its
// count, one row per result (an album found by its label or catalogue number says so beside its
// artist and year), and "12 more …" under a group cut short; or, when nothing matches, a line
// saying so. One row is current:
// the arrow keys move it (through both groups), the pointer follows it, Enter or a click opens
// its artist or album.
class SearchResultsPanel : public QWidget, public components::AccessibleItemSource {
  Q_OBJECT

 public:
  explicit SearchResultsPanel(glass::GlassPaneConfigPtr gpc, QWidget* parent = nullptr);

  std::function<void(const std::string& artist)> OnOpenArtist;
  std::function<void(const api::AlbumPtr& album)> OnOpenAlbum;

  // Shows the results of `query`, as many rows as fit in `height`; the first row becomes current.
  void SetResults(const QString& query, collection::SearchResults results, int height = INT_MAX);
  // Moves the current row by `delta`, stopping at either end.
  void Move(int delta);
  // Opens the current row; false when there is none.
  bool OpenCurrent();

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  int Current() const { return m_current; }
  // The text of every line from top to bottom (headers, rows, or the no-result line).
  QStringList Lines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The rows, to assistive technology; what was found is read out as it changes.
  int AccessibleItemCount() const override { return RowCount(); }
  QString AccessibleItemName(int item) const override;
  QRect AccessibleItemRect(int item) override;
  int AccessibleCurrentItem() const override { return m_current; }
  void FocusAccessibleItem(int item) override;
  void PressAccessibleItem(int item) override;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class LineKind { Header, Row, Message };
  struct Line {
    LineKind kind;
    QString text;
    QString detail;  // beside a row's text, dimmer
    int row = -1;    // index into m_rows for a row
    int top = 0;
    int height = 0;

    // The text with its detail, as a copy or assistive technology reads it.
    QString Whole() const { return detail.isEmpty() ? text : text + QStringLiteral(" — ") + detail; }
  };
  struct Row {
    std::string artist;
    api::AlbumPtr album;  // null for an artist row
  };

  class Rows;

  void addLine(LineKind kind, QString text, QString detail = {}, int row = -1);
  // The line under a group that lists fewer than it found; none when `hidden` is 0.
  void addMoreLine(size_t hidden);
  void paintRows(QPainter& painter) const;
  const Line* lineOfRow(int row) const;
  int rowAt(QPoint point) const;

  glass::GlassPane* m_glass;
  Rows* m_rowsView;  // over the glass
  std::vector<Line> m_lines;
  std::vector<Row> m_rows;
  int m_current = -1;
  int m_height = 0;
};

}  // namespace mirolt::views
