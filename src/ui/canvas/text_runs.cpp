/*
 * Cuts and tidies text while carrying a map from each cursor position back to the source, then
 * draws the finished runs. Each step copies the positions of the characters it keeps plus a
 * closing one, so steps can be chained and the map still refers to the first text.
 */
#include "ui/canvas/text_runs.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace mirolt::canvas {

MappedText MappedText::Whole(const QString& text) {
  MappedText whole{text, std::vector<int>(static_cast<size_t>(text.size()) + 1)};
  for (size_t i = 0; i < whole.Positions.size(); ++i) whole.Positions[i] = static_cast<int>(i);
  return whole;
}

// Out-of-range starts are clamped. Mid(1, 3) of a whole "hello" gives "ell" with positions 1, 2,
// 3, 4, the last being the closing one.
MappedText MappedText::Mid(int start, int length) const {
  const int size = static_cast<int>(Text.size());
  start = std::clamp(start, 0, size);
  const int end = length < 0 ? size : std::min(size, start + length);
  return {Text.mid(start, end - start),
          std::vector<int>(Positions.begin() + start, Positions.begin() + end + 1)};
}

MappedText MappedText::Trimmed() const {
  int start = 0;
  int end = static_cast<int>(Text.size());
  while (start < end && Text[start].isSpace()) ++start;
  while (end > start && Text[end - 1].isSpace()) --end;
  return Mid(start, end - start);
}

// "a  b" with two blanks becomes "a b" with positions 0, 1, 3, 4, so the single space covers both
// source blanks.
MappedText MappedText::Simplified() const {
  const MappedText trimmed = Trimmed();
  MappedText simple;
  simple.Text.reserve(trimmed.Text.size());
  for (int i = 0; i < trimmed.Text.size(); ++i) {
    if (!trimmed.Text[i].isSpace()) {
      simple.Text.append(trimmed.Text[i]);
      simple.Positions.push_back(trimmed.Positions[static_cast<size_t>(i)]);
      continue;
    }
    // A run of blanks draws as one space that starts where the run starts.
    simple.Text.append(u' ');
    simple.Positions.push_back(trimmed.Positions[static_cast<size_t>(i)]);
    while (i + 1 < trimmed.Text.size() && trimmed.Text[i + 1].isSpace()) ++i;
  }
  simple.Positions.push_back(trimmed.Positions.back());
  return simple;
}

MappedText MappedText::Elided(const QFontMetricsF& metrics, qreal width) const {
  const QString elided = metrics.elidedText(Text, Qt::ElideRight, width);
  if (elided == Text) return *this;
  // What elidedText kept leads back as before; the ellipsis after it stands for the rest.
  const auto kept = static_cast<size_t>(
      std::mismatch(elided.begin(), elided.end(), Text.begin(), Text.end()).first - elided.begin());
  MappedText cut{elided, std::vector<int>(Positions.begin(), Positions.begin() + static_cast<long>(kept) + 1)};
  // If "hello world" is cut to "hel…", the positions are 0, 1, 2, 3, 11, and the ellipsis spans 3
  // to 11.
  cut.Positions.resize(static_cast<size_t>(elided.size()) + 1, Positions.back());
  return cut;
}

// The caller sets the font on the painter beforehand, as drawn.Font is not applied here.
void DrawRuns(QPainter& painter, const DrawnText& drawn) {
  for (const TextRun& run : drawn.Runs) painter.drawText(run.Box, run.Flags, run.Shown.Text);
}

}  // namespace mirolt::canvas
