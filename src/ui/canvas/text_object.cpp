#include "ui/canvas/text_object.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace mirolt::canvas {

TextObject::TextObject(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_color(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextObject::SetText(const QString& text) {
  if (m_text == text) return;
  m_text = text;
  updateGeometry();
  update();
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
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(TextSize()))));
  return font;
}

QSize TextObject::minimumSizeHint() const {
  if (m_text.isEmpty()) return {0, 0};
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
          static_cast<int>(std::ceil(metrics.height()))};
}

void TextObject::paintEvent(QPaintEvent*) {
  if (m_text.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(m_color);
  painter.drawText(rect(), static_cast<int>(m_alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                   m_text);
}

}  // namespace mirolt::canvas
