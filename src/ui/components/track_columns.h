#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace mirolt::components {

// What the columns of a track table hold: every row's layout measures the same texts, so the
// columns of all rows line up. The position column shows `positions` in bold; the name column is
// titled `nameTitle` and shows `names`; each value column (DR, peak, average, duration) has a bold title and its
// cells' texts, or cells of a fixed width (the DR badge).
struct TrackColumnTexts {
  struct Value {
    QString title;
    QStringList cells;
    int fixedCellWidth = 0;
  };

  QStringList positions;
  QString nameTitle;
  QStringList names;
  std::vector<Value> values;
};

// The widths of the columns of a track row, left to right: position, name, then the values.
struct TrackColumnWidths {
  int position = 0;
  int name = 0;
  std::vector<int> values;

  int Total() const;
  bool operator==(const TrackColumnWidths&) const = default;
};

// Measures a track table's columns in the theme of the row asking. Figures never give way: the
// position column is as wide as its widest number in bold, and a value column as wide as its
// widest cell and its title on one line. The name column takes the rest of the row. In a narrow
// row the value titles wrap between their words before a name is cut short, down to their longest
// word; then the name column gives way, down to its title's width; a row narrower than that
// overflows.
// The measure is kept until the texts or the theme's text font or size change.
class TrackColumns {
 public:
  explicit TrackColumns(TrackColumnTexts texts);

  // Measures other texts from now on, as a table refilled for another album does.
  void SetTexts(TrackColumnTexts texts);

  TrackColumnWidths WidthsFor(int rowWidth, const QWidget* context) const;
  // The narrowest row that keeps every figure and title word whole.
  int MinimumWidth(const QWidget* context) const;
  int ValueColumns() const { return static_cast<int>(m_texts.values.size()); }

 private:
  struct Measure {
    QFont font;
    float textSize = 0;
    float padding = 0;
    int position = 0;
    int nameMin = 0;
    int nameWant = 0;  // the widest name whole
    std::vector<int> need;  // title words wrapped
    std::vector<int> want;  // title on one line
  };
  const Measure& measure(const QWidget* context) const;

  TrackColumnTexts m_texts;
  mutable std::optional<Measure> m_measure;
};

}  // namespace mirolt::components
