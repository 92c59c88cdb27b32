#pragma once

#include "ui/canvas/text_runs.h"

#include <QPointF>
#include <QTextLine>

#include <memory>
#include <vector>

class QTextLayout;

namespace mirolt::canvas {

// The lines of drawn text placed as QPainter::drawText places them (the same font, line width,
// line spacing and alignment), to find the text under a point and the boxes that cover a stretch
// of it. Positions are the source text's.
class LaidOutText {
 public:
  explicit LaidOutText(const DrawnText& drawn);
  ~LaidOutText();
  LaidOutText(const LaidOutText&) = delete;
  LaidOutText& operator=(const LaidOutText&) = delete;

  // The source position at `point`: between characters, or the character under it. A point
  // above, below or beside the text goes to the nearest line and the nearest place on it.
  int PositionAt(QPointF point, QTextLine::CursorPosition mode) const;
  // The boxes, one per drawn line, that cover the source characters [start, end).
  std::vector<QRectF> Boxes(int start, int end) const;

 private:
  // One drawText call laid out.
  struct Run {
    std::unique_ptr<QTextLayout> layout;
    MappedText shown;
  };
  struct Line {
    size_t run;
    int index;       // the line within its run's layout
    QPointF origin;  // where the run's layout is drawn from
  };
  QTextLine textLine(const Line& line) const;
  const std::vector<int>& positions(const Line& line) const { return m_runs[line.run].shown.Positions; }

  std::vector<Run> m_runs;
  std::vector<Line> m_lines;
};

}  // namespace mirolt::canvas
