/*
 * Shows one text on a single line, cut short or wrapped, and tells layouts how much room it needs.
 * One function builds the run to draw, and both painting and the selection read it, so the
 * highlight and the hit test follow the drawn text. Setters that affect the size also notify the
 * layout, while colour and alignment only repaint. Sizes come from a small cache that starts
 * afresh when the font or the text differs.
 */
#include "ui/canvas/text_object.h"

#include "ui/canvas/text_selection.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mirolt::canvas {

TextObject::TextObject(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_color(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextObject::SetText(const QString& text) {
  if (m_text == text) return;
  // The selected positions index the old text, so they are dropped before it is replaced.
  if (m_selection) m_selection->Clear();
  m_text = text;
  updateGeometry();
  updateTooltip();
  update();
}

void TextObject::SetElide(bool elide) {
  if (m_elide == elide) return;
  m_elide = elide;
  updateGeometry();
  updateTooltip();
  update();
}

void TextObject::SetWrap(bool wrap) {
  if (m_wrap == wrap) return;
  m_wrap = wrap;
  updateGeometry();
  update();
}

namespace {

constexpr int kLineFlags = Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kWrapFlags = Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

// A mismatch resets every figure to its unmeasured default. The reference is to the single cached
// entry, so a later call with another font overwrites what it shows.
TextObject::Measures& TextObject::measures(const QFont& font) const {
  if (m_measures.font != font || m_measures.text != m_text) m_measures = Measures{font, m_text};
  return m_measures;
}

double TextObject::drawnWidth(const QFont& font) const {
  Measures& measured = measures(font);
  if (measured.drawnWidth < 0) {
    measured.drawnWidth = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e3), kLineFlags, m_text).width();
  }
  return measured.drawnWidth;
}

// The cheap tests come first, so a text that does not elide is not measured here.
bool TextObject::Elided() const { return m_elide && !m_text.isEmpty() && drawnWidth(font()) > width(); }

void TextObject::SetSelectable(bool selectable) {
  // Made once, owned by this widget and afterwards only switched on or off. The callback builds
  // the drawn text anew on each call, so the selection sees the current text and size.
  if (selectable && !m_selection) m_selection = new TextSelection(this, [this] { return drawn(); });
  if (m_selection) m_selection->SetEnabled(selectable);
  updateTooltip();
}

bool TextObject::Selectable() const { return m_selection && m_selection->Enabled(); }

// The tooltip needs the pointer's events, which plain text passes through to what lies below.
// Text not given a size yet is not measured for it: its first resize sets the tooltip, and
// labels built for pages never opened are never measured at all.
void TextObject::updateTooltip() {
  const bool elided = testAttribute(Qt::WA_Resized) && Elided();
  setToolTip(elided ? m_text : QString());
  setAttribute(Qt::WA_TransparentForMouseEvents, !elided && !Selectable());
}

void TextObject::resizeEvent(QResizeEvent*) {
  updateTooltip();
  if (!wraps()) return;
  const int height = wrappedHeight(width());
  // Only a changed height goes back to the layout. If a resize from 200 to 190 still gives two
  // lines, nothing is asked again, which also ends the round of resize and relayout.
  if (height == m_lastWrappedHeight) return;
  m_lastWrappedHeight = height;
  updateGeometry();
}

int TextObject::wrappedHeight(int width) const {
  const QFont shown = font();
  const QFontMetricsF metrics(shown);
  if (width <= 0) return static_cast<int>(std::ceil(metrics.height()));
  Measures& measured = measures(shown);
  // Only the last width is remembered. The result is at least one line high, whatever the box
  // measures.
  if (measured.wrapWidth != width) {
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e6), kWrapFlags, m_text);
    measured.wrapWidth = width;
    measured.wrappedHeight = static_cast<int>(std::ceil(std::max(box.height(), metrics.height())));
  }
  return measured.wrappedHeight;
}

void TextObject::SetColor(const QColor& color) {
  if (m_color == color) return;
  m_color = color;
  update();
}

void TextObject::SetTextSize(float size) {
  if (m_size == size) return;
  m_size = size;
  updateGeometry();
  update();
}

void TextObject::SetTextStyle(const theme::TextStyle& style) {
  if (m_style == style) return;
  m_style = style;
  updateGeometry();
  update();
}

void TextObject::SetAlignment(Qt::Alignment alignment) {
  if (m_alignment == alignment) return;
  m_alignment = alignment;
  update();
}

float TextObject::TextSize() const {
  return m_size > 0 ? m_size : theme::ThemeSize(this, theme::SizeNameText);
}

void TextObject::Refresh() {
  updateGeometry();
  update();
}

QFont TextObject::font() const {
  QFont font = theme::ThemeFont(this, m_style);
  // Rounds to whole pixels, 12.5 to 13, and keeps at least 1 because Qt rejects a pixel size of
  // zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(TextSize()))));
  return font;
}

// The width depends on the mode: one "M" when wrapping, the ellipsis when eliding, otherwise the
// whole line. Empty text takes no room in any mode.
QSize TextObject::minimumSizeHint() const {
  if (m_text.isEmpty()) return {0, 0};
  const QFont shown = font();
  const QFontMetricsF metrics(shown);
  if (wraps()) return {static_cast<int>(std::ceil(metrics.horizontalAdvance(QLatin1Char('M')))), wrappedHeight(width())};
  const int height = static_cast<int>(std::ceil(metrics.height()));
  if (m_elide) return {static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("…")))), height};
  Measures& measured = measures(shown);
  if (measured.lineWidth < 0) measured.lineWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text)));
  return {measured.lineWidth, height};
}

QSize TextObject::sizeHint() const {
  if (m_text.isEmpty()) return {0, 0};
  const QFont shown = font();
  // Rounding up keeps text at its hinted width whole: 80.2 gives 81, and Elided() then finds 80.2
  // not greater than 81.
  return {static_cast<int>(std::ceil(drawnWidth(shown))),
          static_cast<int>(std::ceil(QFontMetricsF(shown).height()))};
}

void TextObject::paintEvent(QPaintEvent*) {
  const DrawnText text = drawn();
  if (text.Runs.empty()) return;
  QPainter painter(this);
  painter.setFont(text.Font);
  painter.setPen(m_color);
  // The highlight goes first so that the text is drawn over it.
  if (m_selection) m_selection->PaintHighlight(painter, text);
  DrawRuns(painter, text);
}

DrawnText TextObject::drawn() const {
  DrawnText text{m_text, font(), {}};
  if (m_text.isEmpty()) return text;
  const MappedText whole = MappedText::Whole(m_text);
  // The source stays whole even when the run is cut, and the run's map leads back to it.
  text.Runs.push_back({rect(), static_cast<int>(m_alignment) | (wraps() ? kWrapFlags : kLineFlags),
                       Elided() ? whole.Elided(QFontMetricsF(text.Font), width()) : whole});
  return text;
}

}  // namespace mirolt::canvas
