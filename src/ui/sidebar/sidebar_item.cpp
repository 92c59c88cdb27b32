#include "ui/sidebar/sidebar_item.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/components/display_text.h"
#include "ui/components/icon_object.h"
#include "ui/components/copy_menu.h"
#include "ui/components/text_label.h"
#include "ui/theme/color_alpha.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>

namespace mirolt::sidebar {

SidebarItem::SidebarItem(const QString& label, std::function<void()> setArtist,
                         theme::Resource icon, std::function<void()> onTap, QWidget* parent)
    : Tappable(kCornerRadius, parent),
      m_bg(new canvas::RectangleObject(Qt::transparent, this)),
      m_img(new components::IconObject(nullptr, this)),
      m_text(new components::TextLabel(QString(), this)),
      m_hoverFade(std::chrono::milliseconds(kHoverFadeMs), 0, [this] { refreshBackground(); }, this) {
  setFocusPolicy(Qt::StrongFocus);
  m_bg->SetCornerRadius(kCornerRadius);
  m_text->SetWrap(components::TextLabel::Wrap::Word);
  // The label only draws; clicks and hover belong to the item.
  m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_img->setAttribute(Qt::WA_TransparentForMouseEvents);
  setCursor(Qt::PointingHandCursor);
  // An artist's name copies from the item's menu; the fixed pages have none.
  components::AddCopyMenu(this, [this] {
    return m_setArtist ? std::vector<components::CopyEntry>{{QStringLiteral("Copy"), m_label}}
                       : std::vector<components::CopyEntry>{};
  });
  Bind(label, std::move(setArtist), std::move(icon), std::move(onTap));
}

void SidebarItem::Bind(const QString& label, std::function<void()> setArtist,
                       theme::Resource icon, std::function<void()> onTap) {
  m_label = label;
  m_icon = std::move(icon);
  m_setArtist = std::move(setArtist);
  m_onTap = std::move(onTap);
  forgetHover();
  m_hoverFade.JumpTo(0);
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
  } else if (HoverAlpha() > 0) {
    fill = theme::ColorWithAlpha(tab, HoverAlpha());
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
  // The label takes no mouse events: its tooltip (the whole name, when cut short) shows here.
  if (event->type() == QEvent::ToolTip) setToolTip(m_text->toolTip());
  return Tappable::event(event);
}

std::function<void()> SidebarItem::tapAction() const {
  // The announcement may make the list show another entry in this very widget: the action keeps
  // the callbacks of the entry that was tapped.
  return [setArtist = m_setArtist, onTap = m_onTap] {
    if (setArtist) setArtist();
    if (onTap) onTap();
  };
}

void SidebarItem::keyPressEvent(QKeyEvent* event) {
  const int key = components::PlainKey(*event);
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_onStep) {
    // Held arrows keep stepping, as in any list.
    const auto onStep = m_onStep;
    onStep(key == Qt::Key_Up ? -1 : 1);
  } else {
    Tappable::keyPressEvent(event);
  }
}

// Every fade lasts the full time from wherever the previous one stopped.
void SidebarItem::hoverChanged() { m_hoverFade.FadeTo(IsHovered() ? 1 : 0); }

void SidebarItem::resizeEvent(QResizeEvent*) { layoutChildren(); }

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
