#pragma once

#include "ui/canvas/animation.h"
#include "ui/components/keyboard_focus.h"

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
class ClickableLabel : public QWidget {
  Q_OBJECT

 public:
  ClickableLabel(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);

  // Called on a tap, after the tap is logged.
  std::function<void()> OnTap;

  // What a tap does, by mouse or by key: logs the tap, then calls OnTap.
  void Tapped();

  const QString& Text() const { return m_text; }
  // The band's current 8-bit alpha.
  int BandAlpha() const;
  bool FocusRingShown() const;

  // Re-reads the band colour and the caption's theme.
  void Refresh();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void animateBg(int targetAlpha);
  void setBandAlpha(int alpha);
  void layoutChildren();

  QString m_text;
  canvas::RectangleObject* m_bg;
  TextLabel* m_label;
  canvas::Animation m_hover;
  int m_fromAlpha = bgAlphaIdle;
  int m_targetAlpha = bgAlphaIdle;
  bool m_pressed = false;
  KeyboardFocus m_keyboardFocus;
};

ClickableLabel* NewClickableLabel(const QString& text, std::function<void()> onTap,
                                  QWidget* parent = nullptr);

}  // namespace mirolt::components
