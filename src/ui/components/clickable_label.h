#pragma once

#include "ui/canvas/fade.h"
#include "ui/components/tappable.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace mirolt::canvas {
class RectangleObject;
}

namespace mirolt::components {

class TextLabel;

// 8-bit alpha of the dark band at rest and under the mouse, and the time to fade between them.
inline constexpr int bgAlphaIdle = 160;
inline constexpr int bgAlphaHover = 220;
inline constexpr std::chrono::milliseconds kClickableLabelHoverFade{100};

// A caption that acts like a link: off-white, centred, word-wrapped text on a translucent dark
// band that darkens while the mouse is over it, with the pointing-hand cursor and an action on
// tap. The caption stays off-white in both theme variants. Tab reaches it (a click does not take
// focus) and Enter, Return or Space tap it; a ring along the band marks focus that came from the
// keyboard.
class ClickableLabel : public Tappable {
  Q_OBJECT

 public:
  ClickableLabel(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);

  // Called on a tap, after the tap is logged.
  std::function<void()> OnTap;

  const QString& Text() const { return m_text; }
  QAccessible::Role AccessibleRole() const override { return QAccessible::Link; }
  QString AccessibleText() const override { return m_text; }
  // Shows another caption, as a list that reuses the label for another item does.
  void SetText(const QString& text);
  // The band's current 8-bit alpha.
  int BandAlpha() const;

  // Re-reads the band colour and the caption's theme.
  void Refresh();
  // At most `lines` lines of caption, the last ending in "…" when the text is longer.
  void SetMaxLines(int lines);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  bool event(QEvent* event) override;
  // Logs the tap, then calls OnTap.
  std::function<void()> tapAction() const override;
  void hoverChanged() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Paints the band at the fade's alpha.
  void showBand();
  void layoutChildren();

  QString m_text;
  canvas::RectangleObject* m_bg;
  TextLabel* m_label;
  // The band's 8-bit alpha.
  canvas::Fade m_bandAlpha;
};

ClickableLabel* NewClickableLabel(const QString& text, std::function<void()> onTap,
                                  QWidget* parent = nullptr);

}  // namespace mirolt::components
