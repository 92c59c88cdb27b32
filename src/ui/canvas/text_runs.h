#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QFontMetricsF;
class QPainter;

namespace mirolt::canvas {

// Text as a widget draws it, together with where each of its cursor positions lies in the text
// it was made from. `Positions` has one entry more than `Text` has characters: entry i is the
// source position before character i, the last one the source position after the last
// character. Cutting, trimming, collapsing blanks and eliding keep the map, so a point on the
// drawn text leads back to the source: an ellipsis stands for the whole rest of the source.
struct MappedText {
  QString Text;
  std::vector<int> Positions;

  // `text` drawn as it is.
  static MappedText Whole(const QString& text);

  // The `length` characters from `start` (to the end when negative), as QString::mid.
  MappedText Mid(int start, int length = -1) const;
  // Without blanks at either end, as QString::trimmed.
  MappedText Trimmed() const;
  // Trimmed, and each inner run of blanks one space, as QString::simplified.
  MappedText Simplified() const;
  // Cut short with an ellipsis at the right to fit `width`, as QFontMetricsF::elidedText.
  MappedText Elided(const QFontMetricsF& metrics, qreal width) const;
};

// One QPainter::drawText call of a text widget: the box, the flags (alignment and wrapping) and
// what it draws.
struct TextRun {
  QRectF Box;
  int Flags = 0;
  MappedText Shown;
};

// What a text widget draws: its whole text, the font, and the calls that draw it.
struct DrawnText {
  QString Source;
  QFont Font;
  std::vector<TextRun> Runs;
};

// Draws the runs with the painter's pen.
void DrawRuns(QPainter& painter, const DrawnText& drawn);

}  // namespace mirolt::canvas
