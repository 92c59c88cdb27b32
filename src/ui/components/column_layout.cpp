#include "ui/components/column_layout.h"

#include "ui/components/text_label.h"

#include <algorithm>
#include <cmath>

namespace mirolt::components {

namespace {

// The narrowest a value column may be: the longest word of the value titles ("Average" of
// "Average dB", "Duration"), bold. The titles wrap between words, never inside one.
float valueColumnMin(const QWidget* context) {
  int widest = 0;
  for (const QString& word : {QStringLiteral("Average"), QStringLiteral("Duration")}) {
    widest = std::max(widest, TextLabel::PlainMinSize(word, context, {.bold = true}).width());
  }
  return static_cast<float>(widest);
}

float positionColumnWidth(const QWidget* context) {
  return static_cast<float>(TextLabel::PlainMinSize(QStringLiteral("12"), context).width());
}

// Every cell after the position and the name is a value column; room is kept for the three
// that every table has (DR, peak, average) even in a row that lacks some.
int valueColumns(qsizetype items) { return static_cast<int>(std::max<qsizetype>(3, items - 2)); }

}  // namespace

QSize columnLayout::arrange(const QRect& rect, Pass pass) const {
  // Measured on every pass so that a theme change is picked up.
  const float positionWidth = positionColumnWidth(parentWidget());
  const float valueMin = valueColumnMin(parentWidget());
  int height = 0;
  int nameMin = 0;
  for (qsizetype i = 0; i < m_items.size(); ++i) {
    const QSize min = layout::MinSizeOf(m_items[i]);
    height = std::max(height, min.height());
    if (i == 1) nameMin = min.width();
  }

  if (pass == Pass::Place) {
    const float width = static_cast<float>(rect.width());
    const float valueWidth = std::max(width / 6, valueMin);
    const float nameWidth = std::max(0.f, std::min(0.4f * width, width - positionWidth - valueColumns(m_items.size()) * valueWidth));
    float x = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
      const float w = i == 0 ? positionWidth : i == 1 ? nameWidth : valueWidth;
      // Edges are rounded, not widths, so the columns tile without gaps.
      const int left = static_cast<int>(std::lround(x));
      const int right = static_cast<int>(std::lround(x + w));
      m_items[i]->setGeometry(QRect(rect.x() + left, rect.y(), right - left, rect.height()));
      x += w;
    }
  }
  return {static_cast<int>(std::ceil(positionWidth + static_cast<float>(nameMin) + valueColumns(m_items.size()) * valueMin)), height};
}

}  // namespace mirolt::components
