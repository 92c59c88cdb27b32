#pragma once

#include "ui/canvas/fade.h"
#include "ui/components/tappable.h"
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
class AeroButton : public Tappable {
  Q_OBJECT

 public:
  AeroButton(const QString& text, theme::Resource icon, glass::GlassPaneConfigPtr gpc,
             std::function<void()> tapped, QWidget* parent = nullptr);

  // Called on a tap (press and release over the button) while enabled.
  std::function<void()> OnTapped;

  void SetText(const QString& text);
  // A null resource removes the icon.
  void SetIcon(theme::Resource icon);
  const QString& Text() const { return m_text; }
  QString AccessibleText() const override { return m_text; }

  // Re-reads the theme and the enabled state, regenerates the glass and lays out again.
  void Refresh();

  // The private configuration whose TintAlpha the fades animate.
  const glass::GlassPaneConfigPtr& LocalConfig() const { return m_localCfg; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  std::function<void()> tapAction() const override { return OnTapped; }
  void hoverChanged() override;
  void pressChanged() override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct IconDimensions {
    int size = 0;
    int gap = 0;
  };

  IconDimensions iconDimensions() const;
  QSize textSize() const;
  // The tint opacity for the pointer's presence, a press aside.
  double restingAlpha() const;
  void layoutChildren();
  void rebuildObjects();

  QString m_text;
  theme::Resource m_icon;
  glass::GlassPaneConfigPtr m_sourceCfg;
  glass::GlassPaneConfigPtr m_localCfg;

  glass::GlassPane* m_glass;
  canvas::RectangleObject* m_border;
  canvas::TextObject* m_label;
  IconObject* m_iconObject = nullptr;

  // The tint opacity, written into the private configuration at every step.
  canvas::Fade m_tint;
};

// `gpc` must not be null; `icon` may be.
AeroButton* NewAeroButtonWithIcon(const QString& text, theme::Resource icon,
                                  glass::GlassPaneConfigPtr gpc, std::function<void()> tapped,
                                  QWidget* parent = nullptr);

}  // namespace mirolt::components
