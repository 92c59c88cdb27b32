/*
 * Turns the texts of a table's columns into pixel widths in two stages. measure() finds what each
 * column needs and wants and caches the result; WidthsFor() then fits those figures to one row's
 * width by integer arithmetic, so rows of equal width in the same theme get equal columns.
 * SetTexts() drops the cache, while a changed font, text size or padding is noticed on the next
 * call.
 */
#include "ui/components/track_columns.h"

#include "ui/components/text_label.h"
#include "ui/theme/theme.h"

#include <algorithm>
#include <numeric>

namespace mirolt::components {
namespace {

constexpr theme::TextStyle kBold{.bold = true};

int widthOf(const QString& text, const QWidget* context, const theme::TextStyle& style = {}) {
  return TextLabel::PlainMinSize(text, context, style).width();
}

int widestOf(const QStringList& texts, const QWidget* context, const theme::TextStyle& style = {}) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, widthOf(text, context, style));
  return widest;
}

int sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

}  // namespace

int TrackColumnWidths::Total() const { return position + name + sum(values); }

TrackColumns::TrackColumns(TrackColumnTexts texts) : m_texts(std::move(texts)) {}

void TrackColumns::SetTexts(TrackColumnTexts texts) {
  m_texts = std::move(texts);
  m_measure.reset();
}

// The theme is read on each call and compared with the values the cache was made with. The
// returned reference points into m_measure, so it holds only until SetTexts() or a call that
// measures anew.
const TrackColumns::Measure& TrackColumns::measure(const QWidget* context) const {
  const QFont font = theme::ThemeFont(context, {});
  const float textSize = theme::ThemeSize(context, theme::SizeNameText);
  const float padding = theme::ThemeSize(context, theme::SizeNameInnerPadding);
  if (m_measure && m_measure->font == font && m_measure->textSize == textSize && m_measure->padding == padding) {
    return *m_measure;
  }
  const int nameMin = widthOf(m_texts.nameTitle, context, kBold);
  Measure m{font, textSize, padding, widestOf(m_texts.positions, context, kBold), nameMin,
            std::max(nameMin, widestOf(m_texts.names, context)), {}, {}};
  for (const TrackColumnTexts::Value& value : m_texts.values) {
    const int cells = std::max(value.fixedCellWidth, widestOf(value.cells, context));
    // "Average dB" needs only the wider of "Average" and "dB", but wants both on one line.
    const int longestWord = widestOf(value.title.split(QLatin1Char(' '), Qt::SkipEmptyParts), context, kBold);
    m.need.push_back(std::max(cells, longestWord));
    m.want.push_back(std::max(cells, widthOf(value.title, context, kBold)));
  }
  m_measure = std::move(m);
  return *m_measure;
}

TrackColumnWidths TrackColumns::WidthsFor(int rowWidth, const QWidget* context) const {
  const Measure& m = measure(context);
  TrackColumnWidths widths{m.position, 0, m.want};
  // Room the value titles may give up by wrapping, and room there is beyond the figures and
  // every name whole.
  const int slack = sum(m.want) - sum(m.need);
  // With position 20, nameWant 200, needs totalling 100 and two titles that can give up 20 and 30,
  // a row of 350 leaves spare 30 of slack 50. The titles get back 30 * 20 / 50 = 12 and 30 - 12 =
  // 18, and the name keeps exactly 200.
  const int spare = rowWidth - m.position - m.nameWant - sum(m.need);
  if (spare < slack) {
    const int given = std::max(0, spare);
    int handedOut = 0;
    for (size_t i = 0; i < widths.values.size(); ++i) {
      const int room = m.want[i] - m.need[i];
      // Shares in proportion to what each title gives up; the last takes the rounding.
      const int share = i + 1 == widths.values.size() ? given - handedOut : slack > 0 ? given * room / slack : 0;
      widths.values[i] = m.need[i] + std::min(room, share);
      handedOut += widths.values[i] - m.need[i];
    }
  }
  // Below MinimumWidth() the floor makes Total() exceed rowWidth.
  widths.name = std::max(m.nameMin, rowWidth - widths.position - sum(widths.values));
  return widths;
}

int TrackColumns::MinimumWidth(const QWidget* context) const {
  const Measure& m = measure(context);
  return m.position + m.nameMin + sum(m.need);
}

}  // namespace mirolt::components
