#pragma once

#include "ui/canvas/text_runs.h"
#include "ui/theme/theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

namespace mirolt::canvas {
class TextSelection;
}

namespace mirolt::components {

// Measures unwrapped labels as TextLabel::PlainMinSize does, with the theme's font and padding
// looked up once: for lists that measure thousands of labels.
// It may be made from a font and padding on any thread.
class PlainTextMeasure {
 public:
  explicit PlainTextMeasure(const QWidget* context, const theme::TextStyle& style = {});
  PlainTextMeasure(const QFont& font, const QMargins& pad);

  QSize Of(const QString& text) const;
  // The height of every one-line label.
  int LineHeight() const;
  const QFont& Font() const { return m_font; }
  const QMargins& Padding() const { return m_pad; }

 private:
  QFont m_font;
  QFontMetricsF m_metrics;
  QMargins m_pad;
};

// A label widget: text in the theme's "foreground" colour and text size, inside the theme's
// inner padding (8 units across, innerPadding − lineSpacing = 4 units above and below). The
// colour and font are looked up at paint time through the widget's theme, so a theme override
// on the label or an ancestor applies.
//
// A wrapping label breaks its text at word boundaries; its minimum width is then a single
// character and its minimum height is the height of the text wrapped at the label's current
// width, so a container that widens or narrows it grows or shrinks the row it sits in.
//
// A selectable label lets the pointer select its text and Control+C copy it (see
// canvas::TextSelection); selecting through a closing "…" takes the rest of the text with it.
class TextLabel : public QWidget {
 public:
  // Elide: one line that asks for no width of its own; cut short, it ends in "…" and shows the
  // whole text as its tooltip.
  enum class Wrap { No, Word, Elide };

  explicit TextLabel(const QString& text, QWidget* parent = nullptr);

  void SetText(const QString& text);
  void SetBold(bool bold);
  // Qt::AlignLeft (leading), Qt::AlignHCenter or Qt::AlignRight.
  void SetAlignment(Qt::Alignment alignment);
  void SetWrap(Wrap wrap);
  // A wrapping label shows at most this many lines (0: no limit); text beyond them ends the last
  // line with "…". A wrapping label cut short by its box shows its whole text as its tooltip.
  void SetMaxLines(int lines);
  // Off by default: labels inside things that take taps must leave the pointer to them.
  void SetSelectable(bool selectable);

  const QString& Text() const { return m_text; }
  bool Bold() const { return m_style.bold; }
  Qt::Alignment Alignment() const { return m_alignment; }
  Wrap Wrapping() const { return m_wrap; }
  QColor TextColor() const;
  bool Selectable() const;
  // The selection of a selectable label; null until the label is first made selectable.
  canvas::TextSelection* Selection() const { return m_selection; }

  // The padding around a label's text under the theme of `context` (may be null).
  static QMargins TextPadding(const QWidget* context);
  // The minimum size of an unwrapped label showing `text` in `style` under the theme of
  // `context` (may be null), without making one.
  static QSize PlainMinSize(const QString& text, const QWidget* context, const theme::TextStyle& style = {});

  // Re-reads the theme and repaints.
  void Refresh();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont font() const;
  QSize measure(int width) const;
  void updateTooltip();
  // Whether the text shows whole in the label's current box.
  bool fitsWhole() const;
  // The text as painted: one call for the whole text, or one per line when it is cut short.
  canvas::DrawnText drawn() const;
  std::vector<canvas::TextRun> cutShortRuns(const QRect& inner, const QFont& font) const;

  QString m_text;
  theme::TextStyle m_style;
  Qt::Alignment m_alignment = Qt::AlignLeft;
  Wrap m_wrap = Wrap::No;
  int m_maxLines = 0;
  int m_lastHeight = 0;
  canvas::TextSelection* m_selection = nullptr;

  // The last measurement and what it was taken with.
  struct Measured {
    int width;
    QMargins pad;
    QFont font;
    QSize size;
  };
  mutable std::optional<Measured> m_measured;
};

}  // namespace mirolt::components
