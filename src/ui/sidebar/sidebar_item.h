#pragma once

#include "ui/canvas/fade.h"
#include "ui/components/tappable.h"
#include "ui/theme/theme.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace mirolt::canvas {
class RectangleObject;
}  // namespace mirolt::canvas

namespace mirolt::components {
class IconObject;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::sidebar {

// One selectable entry of the sidebar: an optional icon and a word-wrapped label over a rounded
// background that is solid while the item is selected and fades in and out with the pointer.
// A left click runs the artist announcement first and the selection action last, so that the
// clicked item is the selected one in the end. Enter, Return or Space on a focused item do the
// same; Up and Down ask the sidebar to move the selection. A ring marks keyboard focus.
class SidebarItem : public components::Tappable {
  Q_OBJECT

 public:
  static constexpr int kMinWidth = 286;
  static constexpr float kCornerRadius = 8;
  static constexpr int kIconSize = 20;
  static constexpr int kIconX = 8;
  static constexpr int kLabelXWithIcon = 38;
  static constexpr int kLabelXWithoutIcon = 8;
  static constexpr int kLabelRightMargin = 32;
  static constexpr int kHoverFadeMs = 100;

  SidebarItem(const QString& label, std::function<void()> setArtist, theme::Resource icon,
              std::function<void()> onTap, QWidget* parent = nullptr);

  // Shows another entry in this widget (the scrolling list reuses its row widgets). The hover
  // state starts over.
  void Bind(const QString& label, std::function<void()> setArtist, theme::Resource icon,
            std::function<void()> onTap);
  // Called with -1 for Up and +1 for Down while the item holds focus.
  void SetOnStep(std::function<void(int delta)> onStep) { m_onStep = std::move(onStep); }
  void SetSelected(bool selected);

  const QString& Label() const { return m_label; }
  bool Selected() const { return m_selected; }
  QAccessible::Role AccessibleRole() const override { return QAccessible::PageTab; }
  QString AccessibleText() const override { return m_label; }
  bool AccessibleSelected() const override { return m_selected; }
  bool Hovered() const { return IsHovered(); }
  // How far the hover background has faded in, 0…1.
  float HoverAlpha() const { return static_cast<float>(m_hoverFade.Value()); }
  // The colour the background is drawn in now.
  QColor BackgroundColor() const;
  // Where the label and icon sit (icon: an empty rect when there is none).
  QRect LabelGeometry() const;
  QRect IconGeometry() const;

  // The width of the label of an item `width` wide.
  static int LabelWidth(int width, bool hasIcon);
  // Re-reads the theme and the state into the children.
  void Refresh();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  bool event(QEvent* event) override;
  // The artist announcement, then the selection action.
  std::function<void()> tapAction() const override;
  void hoverChanged() override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows the selection or hover state in the background; the only part a fade changes.
  void refreshBackground();
  // The height the item needs at `width`: its label's, wrapped at the label width. Gives the
  // label that width.
  int labelHeightAt(int width);
  void layoutChildren();
  int labelX() const;

  QString m_label;
  theme::Resource m_icon;
  bool m_selected = false;
  std::function<void()> m_onTap;
  std::function<void()> m_setArtist;
  std::function<void(int)> m_onStep;

  canvas::RectangleObject* m_bg;
  components::IconObject* m_img;
  components::TextLabel* m_text;
  canvas::Fade m_hoverFade;
};

}  // namespace mirolt::sidebar
