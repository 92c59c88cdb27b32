#include "ui/canvas/laid_out_text.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace mirolt::canvas {
namespace {

// The width drawText gives a line that does not wrap.
constexpr qreal kUnwrappedLineWidth = 0x01000000;

// The horizontal offset of a line of `advance` inside `box` under `flags`.
qreal alignedX(int flags, const QRectF& box, qreal advance) {
  if (flags & Qt::AlignRight) return box.width() - advance;
  if (flags & Qt::AlignHCenter) return (box.width() - advance) / 2;
  return 0;
}

// The vertical offset of text `height` high inside `box` under `flags`.
qreal alignedY(int flags, const QRectF& box, qreal height) {
  if (flags & Qt::AlignBottom) return box.height() - height;
  // Centred text lands on a whole unit.
  if (flags & Qt::AlignVCenter) return -std::round(-(box.height() - height) / 2);
  return 0;
}

}  // namespace

LaidOutText::LaidOutText(const DrawnText& drawn) {
  const qreal leading = QFontMetricsF(drawn.Font).leading();
  for (const TextRun& run : drawn.Runs) {
    if (run.Shown.Text.isEmpty()) continue;
    auto layout = std::make_unique<QTextLayout>(run.Shown.Text, drawn.Font);
    const bool wraps = run.Flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    QTextOption option;
    option.setWrapMode(run.Flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    layout->setTextOption(option);
    // Lines follow one another as drawText stacks them, and stop once the box is full.
    layout->beginLayout();
    qreal height = -leading;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(wraps ? std::max<qreal>(0, run.Box.width()) : kUnwrappedLineWidth);
      height += leading;
      line.setPosition(QPointF(0, height));
      height += line.height();
      if (height >= run.Box.height()) break;
    }
    layout->endLayout();
    const qreal top = run.Box.y() + alignedY(run.Flags, run.Box, height);
    for (int i = 0; i < layout->lineCount(); ++i) {
      const qreal x = run.Box.x() + alignedX(run.Flags, run.Box, layout->lineAt(i).horizontalAdvance());
      m_lines.push_back({m_runs.size(), i, QPointF(x, top)});
    }
    m_runs.push_back({std::move(layout), run.Shown});
  }
}

LaidOutText::~LaidOutText() = default;

QTextLine LaidOutText::textLine(const Line& line) const { return m_runs[line.run].layout->lineAt(line.index); }

int LaidOutText::PositionAt(QPointF point, QTextLine::CursorPosition mode) const {
  if (m_lines.empty()) return 0;
  // The first line whose bottom lies below the point, else the last.
  auto hit = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
    const QTextLine text = textLine(line);
    return point.y() < line.origin.y() + text.y() + text.height();
  });
  if (hit == m_lines.end()) hit = std::prev(m_lines.end());
  const int shown = textLine(*hit).xToCursor(point.x() - hit->origin.x(), mode);
  const std::vector<int>& map = positions(*hit);
  return map[static_cast<size_t>(std::clamp<int>(shown, 0, static_cast<int>(map.size()) - 1))];
}

std::vector<QRectF> LaidOutText::Boxes(int start, int end) const {
  std::vector<QRectF> boxes;
  for (const Line& line : m_lines) {
    const QTextLine text = textLine(line);
    const std::vector<int>& map = positions(line);
    // The drawn characters of the line whose source overlaps [start, end).
    int first = -1;
    int last = -1;
    for (int i = text.textStart(); i < text.textStart() + text.textLength(); ++i) {
      if (map[static_cast<size_t>(i)] < end && map[static_cast<size_t>(i) + 1] > start) {
        if (first < 0) first = i;
        last = i;
      }
    }
    if (first < 0) continue;
    const qreal left = text.cursorToX(first);
    const qreal right = text.cursorToX(last + 1);
    boxes.emplace_back(line.origin.x() + std::min(left, right), line.origin.y() + text.y(), std::abs(right - left),
                       text.height());
  }
  return boxes;
}

}  // namespace mirolt::canvas
