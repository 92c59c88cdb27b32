#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace mirolt::canvas {
class RectangleObject;
}

namespace mirolt::components {

// One track of an album as the table shows it.
struct TrackRow {
  int8_t Position = 0;
  QString Name;
  int8_t DR = 0;
  float PeakDB = 0;
  float AvgDB = 0;
};

// An album's tracks under a coloured header: position, name (cut short with "…" and a tooltip
// when the table is narrow), DR badge, peak and
// average level. Read only: no selection, sorting or scrolling. The rows are read once, when
// the table is built; its minimum size is its content's.
class TrackTable : public QWidget {
 public:
  explicit TrackTable(std::vector<TrackRow> rows, QWidget* parent = nullptr);

  // The header row (the five column titles) and the track rows, top to bottom.
  QWidget* HeaderRow() const { return m_headerRow; }
  const std::vector<QWidget*>& TrackRows() const { return m_trackRows; }

  // Re-reads the theme for the header and refreshes every label and badge.
  void Refresh();

 private:
  canvas::RectangleObject* m_headerBackground = nullptr;
  QWidget* m_headerRow = nullptr;
  std::vector<QWidget*> m_trackRows;
};

TrackTable* NewTrackTable(std::vector<TrackRow> rows, QWidget* parent = nullptr);

}  // namespace mirolt::components
