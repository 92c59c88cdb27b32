/*
 * Draws a pill-shaped toggle whose look follows from two values, its optional colour and whether
 * it is on. A tap only runs the stored action; the chip changes its look when SetOn is called,
 * which schedules a repaint. The size depends on the text alone, so a row of chips keeps its
 * layout while they are switched.
 */
#include "ui/components/filter_chip.h"

#include "ui/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace mirolt::components {

FilterChip::FilterChip(const QString& text, std::optional<QColor> colour, bool on, std::function<void()> toggled,
                       QWidget* parent)
    : Tappable(kFilterChipHeight / 2.0f, parent), m_text(text), m_colour(colour), m_on(on),
      m_toggled(std::move(toggled)) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FilterChip::SetOn(bool on) {
  if (m_on == on) return;
  m_on = on;
  update();
}

QSize FilterChip::minimumSizeHint() const {
  // Measured in bold, the heavier of its two looks, so toggling never changes its size.
  const QFontMetrics metrics(theme::ThemeFont(this, {.bold = true}));
  return {metrics.horizontalAdvance(m_text) + 2 * kFilterChipPaddingX, kFilterChipHeight};
}

QColor FilterChip::fillColour() const {
  QColor fill = m_colour.value_or(theme::ThemeColor(this, theme::ColorNameSelection));
  // Off, the alpha is 60 of 255, so roughly a quarter of the colour shows over what lies beneath.
  fill.setAlpha(m_on ? 255 : kFilterChipOffAlpha);
  return fill;
}

void FilterChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-unit inset keeps the 1-unit outline within the widget: a chip 24 high gets a pill 23
  // high with radius 11.5.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = pill.height() / 2;
  QColor edge = m_colour.value_or(theme::ThemeColor(this, theme::ColorNameSelection));
  // The outline stays opaque in both states, so a faded chip keeps a clear edge.
  edge.setAlpha(255);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fillColour());
  painter.drawRoundedRect(pill, radius, radius);

  // On a badge colour the text is black, as on the badges; elsewhere the theme's.
  const bool dark = m_on && m_colour.has_value();
  painter.setPen(dark ? QColor(Qt::black) : theme::ThemeColor(this, theme::ColorNameForeground));
  QFont font = theme::ThemeFont(this, {.bold = m_on});
  painter.setFont(font);
  painter.drawText(rect(), Qt::AlignCenter, m_text);
}

}  // namespace mirolt::components
