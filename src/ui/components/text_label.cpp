/*
 * Measures and paints a themed label that shows its text on one line, elided or wrapped. Layouts
 * reach measure() through the size hints, and it keeps its last result; the setters that change
 * what is measured drop that result and ask for a new layout. A resize updates the tooltip and,
 * for wrapped text, reports a changed height back to the layout. Painting and selection both take
 * their text from drawn(), so the highlight and the glyphs are placed from the same runs.
 */
#include "ui/components/text_label.h"

#include "ui/components/accessibility.h"

#include "ui/canvas/text_selection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace mirolt::components {
namespace {

// The padding around the text, from the theme of `context`.
QMargins textPadding(const QWidget* context) {
  const int across = static_cast<int>(std::lround(theme::ThemeSize(context, theme::SizeNameInnerPadding)));
  // The difference is rounded once, after subtracting: padding 8 and line spacing 4 give 4 above
  // and below.
  const int along = static_cast<int>(std::lround(
      theme::ThemeSize(context, theme::SizeNameInnerPadding) - theme::ThemeSize(context, theme::SizeNameLineSpacing)));
  return {across, along, across, along};
}

QFont labelFont(const QWidget* context, const theme::TextStyle& style) {
  QFont font = theme::ThemeFont(context, style);
  // QFont does not accept a pixel size of 0 or less, so a tiny theme size ends up as 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme::ThemeSize(context, theme::SizeNameText)))));
  return font;
}

// The size of `text` in `font`, wrapped at `wrapWidth` when it is positive, padding included.
QSize textSize(const QString& text, const QFont& font, const QMargins& pad, int wrapWidth) {
  const QFontMetricsF metrics(font);
  QSizeF size(metrics.horizontalAdvance(text), metrics.height());
  if (wrapWidth > 0) {
    // The height of 1e6 stands for no limit: only the width decides where lines break.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // Keeps text without any height of its own, such as an empty string, one line high.
    size = QSizeF(box.width(), std::max(box.height(), metrics.height()));
  }
  return QSize(static_cast<int>(std::ceil(size.width())) + pad.left() + pad.right(),
               static_cast<int>(std::ceil(size.height())) + pad.top() + pad.bottom());
}

}  // namespace

TextLabel::TextLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
  EnsureComponentAccessibility();
}

void TextLabel::SetText(const QString& text) {
  if (m_text == text) return;
  // The selection belongs to the old text, so it is cleared before that text is replaced.
  if (m_selection) m_selection->Clear();
  m_text = text;
  m_measured.reset();
  updateGeometry();
  updateTooltip();
  update();
}

void TextLabel::SetBold(bool bold) {
  if (m_style.bold == bold) return;
  m_style.bold = bold;
  m_measured.reset();
  updateGeometry();
  update();
}

void TextLabel::SetAlignment(Qt::Alignment alignment) {
  if (m_alignment == alignment) return;
  m_alignment = alignment;
  // Alignment only moves the text inside its box, so the measurement and the tooltip stay as they
  // are.
  update();
}

void TextLabel::SetWrap(Wrap wrap) {
  if (m_wrap == wrap) return;
  m_wrap = wrap;
  m_measured.reset();
  updateGeometry();
  updateTooltip();
  update();
}

void TextLabel::SetMaxLines(int lines) {
  if (m_maxLines == lines) return;
  m_maxLines = lines;
  m_measured.reset();
  updateGeometry();
  updateTooltip();
  update();
}

void TextLabel::SetSelectable(bool selectable) {
  // Made once, on the first request, and afterwards only switched on and off; turning selection
  // off on a label that never had it creates nothing.
  if (selectable && !m_selection) m_selection = new canvas::TextSelection(this, [this] { return drawn(); });
  if (m_selection) m_selection->SetEnabled(selectable);
}

bool TextLabel::Selectable() const { return m_selection && m_selection->Enabled(); }

bool TextLabel::fitsWhole() const {
  // Unwrapped text counts as whole even in a box too narrow for it, so such a label never gets a
  // tooltip.
  if (m_text.isEmpty() || m_wrap == Wrap::No) return true;
  const QRect inner = rect().marginsRemoved(textPadding(this));
  const QFontMetricsF metrics(font());
  if (m_wrap == Wrap::Elide) return metrics.horizontalAdvance(m_text) <= inner.width();
  // A box narrower than its own padding has a negative inner width; wrapping at 1 keeps the
  // rectangle valid.
  const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, std::max(1, inner.width()), 1e6),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
  // A word longer than the line overflows it; lines beyond the box are cut.
  return wrapped.width() <= inner.width() + 0.5 && wrapped.height() <= inner.height() + 0.5;
}

// Text not given a size yet is not measured for it: its first resize sets the tooltip.
void TextLabel::updateTooltip() {
  // The condition is the whole "or" expression: either case clears the tooltip.
  setToolTip(!testAttribute(Qt::WA_Resized) || fitsWhole() ? QString() : m_text);
}

QColor TextLabel::TextColor() const { return theme::ThemeColor(this, theme::ColorNameForeground); }

QMargins TextLabel::TextPadding(const QWidget* context) { return textPadding(context); }

PlainTextMeasure::PlainTextMeasure(const QWidget* context, const theme::TextStyle& style)
    : PlainTextMeasure(labelFont(context, style), textPadding(context)) {}

PlainTextMeasure::PlainTextMeasure(const QFont& font, const QMargins& pad) : m_font(font), m_metrics(font), m_pad(pad) {}

// The same sums as textSize() without wrapping, so the result matches what an unwrapped label asks
// for.
QSize PlainTextMeasure::Of(const QString& text) const {
  return QSize(static_cast<int>(std::ceil(m_metrics.horizontalAdvance(text))) + m_pad.left() + m_pad.right(),
               LineHeight());
}

int PlainTextMeasure::LineHeight() const {
  return static_cast<int>(std::ceil(m_metrics.height())) + m_pad.top() + m_pad.bottom();
}

QSize TextLabel::PlainMinSize(const QString& text, const QWidget* context, const theme::TextStyle& style) {
  return PlainTextMeasure(context, style).Of(text);
}

void TextLabel::Refresh() {
  m_measured.reset();
  updateGeometry();
  update();
}

// Hides QWidget::font(): measuring and painting use the theme's font, whatever font was set on the
// widget.
QFont TextLabel::font() const { return labelFont(this, m_style); }

QSize TextLabel::measure(int width) const {
  const QMargins pad = textPadding(this);
  const QFont textFont = font();
  // Layouts ask again and again while nothing changed; shaping the text is what costs.
  if (m_wrap != Wrap::Word) width = 0;
  // Text, wrap mode and line limit are not compared here, so their setters must reset m_measured.
  // Width is 0 unless the label wraps, so resizing other labels keeps the result.
  if (m_measured && m_measured->width == width && m_measured->pad == pad && m_measured->font == textFont) {
    return m_measured->size;
  }
  // An eliding label asks only for the width of its "…". For a wrapping label this value is
  // replaced below.
  QSize size = textSize(m_wrap == Wrap::Elide ? QStringLiteral("…") : m_text, textFont, pad, 0);
  if (m_wrap == Wrap::Word) {
    // Wrapped: one character wide at the least; as high as the text needs at `width`.
    const QSize oneChar = textSize(QStringLiteral("M"), textFont, pad, 0);
    // With 8 on each side, a width of 100 wraps at 84 and a width of 10 at 1. A width of 0 is
    // measured as one unwrapped line.
    const int inner = std::max(1, width - pad.left() - pad.right());
    const QSize wrapped = textSize(m_text, textFont, pad, width > 0 ? inner : 0);
    int height = wrapped.height();
    if (m_maxLines > 0) {
      // Two lines at a spacing of 18.4 make 36.8, rounded up to 37; padding of 4 above and below
      // gives a limit of 45.
      const int lines = static_cast<int>(std::ceil(QFontMetricsF(textFont).lineSpacing() * m_maxLines));
      height = std::min(height, lines + pad.top() + pad.bottom());
    }
    size = {oneChar.width(), std::max(oneChar.height(), height)};
  }
  m_measured = Measured{width, pad, textFont, size};
  return size;
}

// The height depends on the width the label has now, which is why resizeEvent() must ask for a new
// layout when wrapping changes it.
QSize TextLabel::minimumSizeHint() const { return measure(width()); }

QSize TextLabel::sizeHint() const { return minimumSizeHint(); }

void TextLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateTooltip();
  if (m_wrap != Wrap::Word) return;
  // The wrapped height follows the width: tell the layout when it changed.
  const int height = measure(event->size().width()).height();
  // Asking only on a change lets the exchange with the layout settle instead of starting a new
  // pass on every resize.
  if (height != m_lastHeight) {
    m_lastHeight = height;
    updateGeometry();
  }
}

void TextLabel::paintEvent(QPaintEvent*) {
  const canvas::DrawnText text = drawn();
  if (text.Runs.empty()) return;
  QPainter painter(this);
  painter.setFont(text.Font);
  painter.setPen(TextColor());
  // The highlight goes first so that the text is drawn over it.
  if (m_selection) m_selection->PaintHighlight(painter, text);
  canvas::DrawRuns(painter, text);
}

canvas::DrawnText TextLabel::drawn() const {
  canvas::DrawnText text{m_text, font(), {}};
  if (m_text.isEmpty()) return text;
  const QRect inner = rect().marginsRemoved(textPadding(this));
  if (m_wrap == Wrap::Word && !fitsWhole()) {
    text.Runs = cutShortRuns(inner, text.Font);
    return text;
  }
  const int flags = m_wrap == Wrap::Word ? Qt::TextWordWrap | Qt::AlignTop : Qt::TextSingleLine | Qt::AlignTop;
  const canvas::MappedText whole = canvas::MappedText::Whole(m_text);
  // Only Elide shortens the run; otherwise the whole text is handed over, however small the box.
  text.Runs.push_back({inner, static_cast<int>(m_alignment) | flags,
                       m_wrap == Wrap::Elide ? whole.Elided(QFontMetricsF(text.Font), inner.width()) : whole});
  return text;
}

// The lines that fit the box, the last one ending in "…" and holding the rest of the text.
std::vector<canvas::TextRun> TextLabel::cutShortRuns(const QRect& inner, const QFont& font) const {
  const QFontMetricsF metrics(font);
  const double lineHeight = metrics.lineSpacing();
  // The half pixel forgives rounding: 37 high at a spacing of 18.6 still holds two lines. A box
  // too low for any line gets one.
  const int fitting = std::max(1, static_cast<int>((inner.height() + 0.5) / lineHeight));
  QTextLayout layout(m_text, font);
  QTextOption option;
  // Unlike the measuring above, this may break inside a word, so one wider than the box continues
  // on the next line.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<std::pair<int, int>> lines;  // start and length of each line
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the length is read, since it decides how much text the line
    // takes.
    line.setLineWidth(inner.width());
    lines.emplace_back(line.textStart(), line.textLength());
  }
  layout.endLayout();
  const canvas::MappedText whole = canvas::MappedText::Whole(m_text);
  const int shown = std::min<int>(fitting, static_cast<int>(lines.size()));
  std::vector<canvas::TextRun> runs;
  for (int i = 0; i < shown; ++i) {
    const bool last = i == shown - 1;
    // If four lines were laid out and two fit, the second run starts at line two and reaches to
    // the end of the text, for Elided() to cut.
    canvas::MappedText text = whole.Mid(lines[i].first, last ? -1 : lines[i].second);
    if (last) text = text.Simplified().Elided(metrics, inner.width());
    const QRectF box(inner.x(), inner.y() + i * lineHeight, inner.width(), lineHeight);
    // A wrapped line includes the space it broke at, which would push centred or right-aligned
    // text off its place.
    runs.push_back({box, static_cast<int>(m_alignment) | Qt::AlignTop | Qt::TextSingleLine, text.Trimmed()});
  }
  return runs;
}

}  // namespace mirolt::components
