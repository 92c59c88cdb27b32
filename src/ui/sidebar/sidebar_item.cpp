#include "ui/sidebar/sidebar_item.h"

#include "ui/canvas/animation.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/components/display_text.h"
#include "ui/components/focus_ring.h"
#include "ui/components/icon_object.h"
#include "ui/components/text_label.h"
#include "ui/theme/color_alpha.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>

namespace mirolt::sidebar {

SidebarItem::SidebarItem(const QString& label, std::function<void()> setArtist,
                         theme::Resource icon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_bg(new canvas::RectangleObject(Qt::transparent, this)),
      m_img(new components::IconObject(nullptr, this)),
      m_text(new components::TextLabel(QString(), this)),
      m_keyboardFocus(this, [this](bool visible) { SetFocusRingShown(visible); }),
      m_fade(std::chrono::milliseconds(kHoverFadeMs),
             [this](double progress) {
               const auto v = static_cast<float>(progress);
               m_hoverAlpha = m_fadeIn ? m_fadeFrom + (1 - m_fadeFrom) * v : (1 - v) * m_fadeFrom;
               refreshBackground();
             },
             this) {
  setFocusPolicy(Qt::StrongFocus);
  m_bg->SetCornerRadius(kCornerRadius);
  m_text->SetWrap(components::TextLabel::Wrap::Word);
  // The label only draws; clicks and hover belong to the item.
  m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_img->setAttribute(Qt::WA_TransparentForMouseEvents);
  setCursor(Qt::PointingHandCursor);
  Bind(label, std::move(setArtist), std::move(icon), std::move(onTap));
}

void SidebarItem::Bind(const QString& label, std::function<void()> setArtist,
                       theme::Resource icon, std::function<void()> onTap) {
  m_label = label;
  m_icon = std::move(icon);
  m_setArtist = std::move(setArtist);
  m_onTap = std::move(onTap);
  m_fade.Stop();
  m_hovered = false;
  m_hoverAlpha = 0;
  m_img->SetResource(m_icon);
  m_img->setVisible(m_icon != nullptr);
  Refresh();
  layoutChildren();
  updateGeometry();
}

void SidebarItem::SetSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  Refresh();
}

void SidebarItem::SetFocusRingShown(bool shown) {
  components::ShowFocusRing(this, shown, kCornerRadius);
}

bool SidebarItem::FocusRingShown() const { return components::FocusRingShown(this); }

QColor SidebarItem::BackgroundColor() const { return m_bg->FillColor(); }

QRect SidebarItem::LabelGeometry() const { return m_text->geometry(); }

QRect SidebarItem::IconGeometry() const { return m_icon ? m_img->geometry() : QRect(); }

int SidebarItem::LabelWidth(int width, bool hasIcon) {
  return std::max(0, width - (hasIcon ? kLabelXWithIcon : kLabelXWithoutIcon) - kLabelRightMargin);
}

int SidebarItem::labelHeightAt(int width) {
  const int labelWidth = LabelWidth(width, m_icon != nullptr);
  if (m_text->width() != labelWidth) m_text->resize(labelWidth, m_text->height());
  return m_text->minimumSizeHint().height();
}

void SidebarItem::refreshBackground() {
  const QColor tab = theme::ThemeColor(this, theme::ColorNameVerticalTabBackground);
  QColor fill = Qt::transparent;
  if (m_selected) {
    fill = tab;
  } else if (m_hoverAlpha > 0) {
    fill = theme::ColorWithAlpha(tab, m_hoverAlpha);
  }
  m_bg->SetFillColor(fill);
  m_bg->Refresh();
}

void SidebarItem::Refresh() {
  refreshBackground();
  m_img->Refresh();
  m_text->SetText(components::DisplayText(m_label));
  m_text->Refresh();
}

QSize SidebarItem::minimumSizeHint() const {
  return {kMinWidth, m_text->minimumSizeHint().height()};
}

bool SidebarItem::event(QEvent* event) {
  // The wrapped label asks for another height when its width changes; pass that on.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    layoutChildren();
  }
  return QWidget::event(event);
}

void SidebarItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  Tapped();
}

void SidebarItem::Tapped() {
  // The announcement may make the list show another entry in this very widget: keep the
  // actions of the entry that was tapped.
  const auto setArtist = m_setArtist;
  const auto onTap = m_onTap;
  if (setArtist) setArtist();
  if (onTap) onTap();
}

void SidebarItem::keyPressEvent(QKeyEvent* event) {
  const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
  if (components::IsActivationKey(*event)) {
    if (!event->isAutoRepeat()) Tapped();
  } else if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && m_onStep) {
    // Held arrows keep stepping, as in any list.
    const auto onStep = m_onStep;
    onStep(event->key() == Qt::Key_Up ? -1 : 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void SidebarItem::enterEvent(QEnterEvent*) {
  m_hovered = true;
  startHoverAnimation(true);
}

void SidebarItem::leaveEvent(QEvent*) {
  m_hovered = false;
  startHoverAnimation(false);
}

void SidebarItem::resizeEvent(QResizeEvent*) { layoutChildren(); }

// Every fade lasts the full time from wherever the previous one stopped.
void SidebarItem::startHoverAnimation(bool fadeIn) {
  m_fadeFrom = m_hoverAlpha;
  m_fadeIn = fadeIn;
  m_fade.Start();
}

int SidebarItem::labelX() const { return m_icon ? kLabelXWithIcon : kLabelXWithoutIcon; }

void SidebarItem::layoutChildren() {
  const QSize size = this->size();
  const QRect bg(QPoint(0, 0), size);
  if (m_bg->geometry() != bg) m_bg->setGeometry(bg);
  if (m_icon) {
    const QRect icon(kIconX, (size.height() - kIconSize) / 2, kIconSize, kIconSize);
    if (m_img->geometry() != icon) m_img->setGeometry(icon);
  }
  const int labelHeight = labelHeightAt(size.width());
  const QRect label(labelX(), (size.height() - labelHeight) / 2,
                    LabelWidth(size.width(), m_icon != nullptr), labelHeight);
  if (m_text->geometry() != label) m_text->setGeometry(label);
}

}  // namespace mirolt::sidebar
