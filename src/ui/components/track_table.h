#pragma once

#include "ui/components/copy_menu.h"
#include "ui/components/track_columns.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace mirolt::canvas {
class RectangleObject;
}

namespace mirolt::components {

class Squircle;
class TextLabel;

// One track of an album as the table shows it.
struct TrackRow {
  int8_t Position = 0;
  QString Name;
  int8_t DR = 0;
  float PeakDB = 0;
  float AvgDB = 0;
  QString Duration;  // "4:05"; empty when the DR report gives none
};

// The rows as tab-separated lines under a header line, as a spreadsheet pastes them: the
// figures as the table shows them, the Duration column only when some row has one.
QString TracksAsText(const std::vector<TrackRow>& rows);
// A row as assistive technology reads it: "3. Song, DR 9, peak -0.30 dB, average -13.50 dB, 4:05".
QString AccessibleRowText(const TrackRow& row);

// An album's tracks under a coloured header: position, name (cut short with "…" and a tooltip
// when the table is narrow), DR badge, peak and average level, and the duration when some row
// has one. Read only: no sorting or scrolling; the pointer selects within a track's name, and the
// context menu copies that selection, the row under the pointer or the whole table as text. Its
// minimum size is its content's.
class TrackTable : public QWidget {
 public:
  explicit TrackTable(std::vector<TrackRow> rows, QWidget* parent = nullptr);

  // Shows other rows in the lines there are, making lines only for rows past the most shown so
  // far and hiding the ones left over, as the album page does for every album it shows.
  void SetRows(std::vector<TrackRow> rows);

  // The header row (the column titles) and the track rows shown, top to bottom.
  QWidget* HeaderRow() const { return m_headerRow; }
  const std::vector<QWidget*>& TrackRows() const { return m_trackRows; }

  // Re-reads the theme for the header and refreshes every label and badge.
  void Refresh();

  // The context menu's entries at `pos` (in the table's coordinates): "Copy" for the track row
  // there, if any, and "Copy as text" for the whole table.
  std::vector<CopyEntry> CopyEntriesAt(QPoint pos) const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // One track's line: its row widget and the cells filled for the track it shows.
  struct Line {
    QWidget* row = nullptr;
    TextLabel* position = nullptr;
    TextLabel* name = nullptr;
    Squircle* badge = nullptr;
    TextLabel* peak = nullptr;
    TextLabel* average = nullptr;
    TextLabel* duration = nullptr;
  };
  Line newLine();
  void fill(const Line& line, const TrackRow& row, bool withDuration);

  canvas::RectangleObject* m_headerBackground = nullptr;
  QWidget* m_headerRow = nullptr;
  QWidget* m_content = nullptr;
  // Shared by the header and every line, so that the columns line up.
  std::shared_ptr<TrackColumns> m_columns;
  std::vector<TextLabel*> m_titles;
  // Every line made so far; the first m_rows.size() show.
  std::vector<Line> m_lines;
  std::vector<QWidget*> m_trackRows;
  std::vector<TrackRow> m_rows;
};

TrackTable* NewTrackTable(std::vector<TrackRow> rows, QWidget* parent = nullptr);

}  // namespace mirolt::components
