#pragma once

#include "ui/canvas/text_runs.h"
#include "ui/theme/theme.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace mirolt::canvas {

class TextSelection;

// A line of text in a fixed colour, size and style. Its minimum size is the measured text.
// The font family comes from the widget's theme. Plain text lets the pointer through to what
// lies below; selectable text takes it (see TextSelection).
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
  // An eliding text asks for no width of its own: narrower than the text, it ends in "…" and
  // shows the whole text as its tooltip.
  void SetElide(bool elide);
  bool Elides() const { return m_elide; }
  // A wrapping text breaks at word boundaries onto more lines: it asks for one character's
  // width and for the height of its text wrapped at its current width, and asks its layout again
  // when a new width changes that height. An eliding text does not wrap.
  void SetWrap(bool wrap);
  // True while the text is cut short.
  bool Elided() const;
  // Off by default.
  void SetSelectable(bool selectable);
  bool Selectable() const;
  // The selection of selectable text; null until the text is first made selectable.
  TextSelection* Selection() const { return m_selection; }

  const QString& Text() const { return m_text; }
  const QColor& Color() const { return m_color; }
  float TextSize() const;
  const theme::TextStyle& Style() const { return m_style; }

  // Re-reads the theme font and repaints.
  void Refresh();

  QSize minimumSizeHint() const override;
  // The whole text's size, also while eliding.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont font() const;
  void updateTooltip();
  bool wraps() const { return m_wrap && !m_elide; }
  // The text's height wrapped at `width` (one line while the width is unknown).
  int wrappedHeight(int width) const;
  DrawnText drawn() const;

  // What the text measures in one font. Layouts ask for the same sizes many times over (minimum
  // size, size hint, elision, wrapped height) and shaping the text again for each costs more than
  // the rest of a layout pass; a negative figure is not measured yet.
  struct Measures {
    QFont font;
    QString text;
    double drawnWidth = -1;
    int lineWidth = -1;
    int wrapWidth = -1;
    int wrappedHeight = 0;
  };
  // The measures of the current text in `font`, forgotten when either has changed since.
  Measures& measures(const QFont& font) const;
  // The width the text takes when drawn in `font`, tabs included.
  double drawnWidth(const QFont& font) const;

  QString m_text;
  QColor m_color;
  float m_size = 0;
  theme::TextStyle m_style;
  Qt::Alignment m_alignment = Qt::AlignLeft;
  bool m_elide = false;
  bool m_wrap = false;
  int m_lastWrappedHeight = 0;
  TextSelection* m_selection = nullptr;
  mutable Measures m_measures;
};

}  // namespace mirolt::canvas
