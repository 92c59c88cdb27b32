#pragma once

#include "ui/canvas/animation.h"
#include "ui/components/keyboard_focus.h"
#include "ui/glass_pane/config.h"
#include "ui/theme/theme.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace mirolt::canvas {
class RectangleObject;
class TextObject;
}  // namespace mirolt::canvas

namespace mirolt::glass {
class GlassPane;
}

namespace mirolt::components {

class IconObject;

inline constexpr float kAeroButtonBorderRadius = 8;
inline constexpr float kAeroButtonBorderWidth = 1;
inline constexpr float kAeroButtonGlassRadius = 8;
inline constexpr std::chrono::milliseconds kAeroButtonFade{100};
inline constexpr int kAeroButtonPressOffset = 1;

// The program's push button: a small glass pane with a thin black rounded border and an icon
// and caption centred on it as one group. The glass tint brightens under the mouse, jumps to
// the pressed opacity while a button is held and fades back on release or exit; the content
// drops one unit right and down while pressed. The three opacities come from the shared
// configuration the button was made with; the tint colour is the theme's "button" colour.
// Tab reaches it (a click does not take focus) and Enter, Return or Space press it as a tap
// does; a ring along its border marks focus that came from the keyboard.
class AeroButton : public QWidget {
  Q_OBJECT

 public:
  AeroButton(const QString& text, theme::Resource icon, glass::GlassPaneConfigPtr gpc,
             std::function<void()> tapped, QWidget* parent = nullptr);

  // Called on a tap (press and release over the button) while enabled.
  std::function<void()> OnTapped;

  // What a tap does, by mouse or by key: calls OnTapped while enabled.
  void Tapped();

  void SetText(const QString& text);
  // A null resource removes the icon.
  void SetIcon(theme::Resource icon);
  const QString& Text() const { return m_text; }

  // Re-reads the theme and the enabled state, regenerates the glass and lays out again.
  void Refresh();

  // The private configuration whose TintAlpha the fades animate.
  const glass::GlassPaneConfigPtr& LocalConfig() const { return m_localCfg; }
  bool IsHovered() const { return m_hovered; }
  bool FocusRingShown() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct IconDimensions {
    int size = 0;
    int gap = 0;
  };

  IconDimensions iconDimensions() const;
  QSize textSize() const;
  void fadeTo(double target);
  void layoutChildren();
  void rebuildObjects();

  QString m_text;
  theme::Resource m_icon;
  glass::GlassPaneConfigPtr m_sourceCfg;
  glass::GlassPaneConfigPtr m_localCfg;
  bool m_hovered = false;
  bool m_pressed = false;

  glass::GlassPane* m_glass;
  canvas::RectangleObject* m_border;
  canvas::TextObject* m_label;
  IconObject* m_iconObject = nullptr;

  canvas::Animation m_fade;
  double m_fadeFrom = 0;
  double m_fadeTarget = 0;

  KeyboardFocus m_keyboardFocus;
};

// `gpc` must not be null; `icon` may be.
AeroButton* NewAeroButtonWithIcon(const QString& text, theme::Resource icon,
                                  glass::GlassPaneConfigPtr gpc, std::function<void()> tapped,
                                  QWidget* parent = nullptr);

}  // namespace mirolt::components
