#pragma once

#include "ui/theme/theme.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace mirolt::canvas {

// One line of text in a fixed colour, size and style. Its minimum size is the measured text.
// The font family comes from the widget's theme.
class TextObject : public QWidget {
 public:
  explicit TextObject(const QString& text = {}, const QColor& color = Qt::black,
                      QWidget* parent = nullptr);

  void SetText(const QString& text);
  void SetColor(const QColor& color);
  // 0 means the theme's "text" size.
  void SetTextSize(float size);
  void SetTextStyle(const theme::TextStyle& style);
  // Horizontal placement inside the rect: Qt::AlignLeft (leading), AlignHCenter, AlignRight.
  void SetAlignment(Qt::Alignment alignment);

  const QString& Text() const { return m_text; }
  const QColor& Color() const { return m_color; }
  float TextSize() const;
  const theme::TextStyle& Style() const { return m_style; }

  // Re-reads the theme font and repaints.
  void Refresh();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString m_text;
  QColor m_color;
  float m_size = 0;
  theme::TextStyle m_style;
  Qt::Alignment m_alignment = Qt::AlignLeft;
};

}  // namespace mirolt::canvas
