/*
 * Assembles a push button from child objects: glass at the bottom, then border, caption and an
 * optional icon. Two configurations are in play: the one passed in is only read, for the resting,
 * hover and pressed opacities, while a private one is shared with the glass and has its tint
 * opacity rewritten as the fade runs. Hover and press changes steer the fade. Text, icon and
 * enabled changes go through Refresh(), which brings the children in line with the fields and the
 * theme before placing them.
 */
#include "ui/components/aero_button.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/icon_object.h"
#include "ui/glass_pane/glasspane.h"

#include <QEvent>

#include <algorithm>

namespace mirolt::components {

namespace {

// The button's own glass: the shared background, blur and fit, tinted with the theme's button
// colour at the resting opacity. The button opacities stay 0 here; they are always read from
// the configuration the button was made with.
glass::GlassPaneConfigPtr buildLocalConfig(const glass::GlassPaneConfig& gpc) {
  auto cfg = gpc.WithCustomTint(theme::ThemeColor(nullptr, theme::ColorNameButton));
  // Starts at the resting opacity, the same value the constructor hands to the fade.
  cfg->TintAlpha = gpc.ButtonAlpha;
  cfg->CornerRadius = kAeroButtonGlassRadius;
  cfg->ButtonAlpha = cfg->ButtonHoverAlpha = cfg->ButtonPressedAlpha = 0;
  return cfg;
}

}  // namespace

// Members are initialised in the order the class declares them, and several depend on it. The
// private configuration is built from m_sourceCfg because `gpc` has been moved from by then, and
// the glass and the fade need that configuration. The fade comes last, as its callback uses both
// the glass and the configuration. `gpc` is dereferenced here, so it must not be null.
AeroButton::AeroButton(const QString& text, theme::Resource icon, glass::GlassPaneConfigPtr gpc,
                       std::function<void()> tapped, QWidget* parent)
    : Tappable(kAeroButtonBorderRadius, parent),
      OnTapped(std::move(tapped)),
      m_text(text),
      m_icon(std::move(icon)),
      m_sourceCfg(std::move(gpc)),
      m_localCfg(buildLocalConfig(*m_sourceCfg)),
      m_glass(new glass::GlassPane(m_localCfg, this)),
      m_border(new canvas::RectangleObject(Qt::transparent, this)),
      m_label(new canvas::TextObject(m_text, theme::ThemeColor(this, theme::ColorNameForeground),
                                     this)),
      m_tint(kAeroButtonFade, m_localCfg->TintAlpha,
             [this] {
               // The glass was given this same configuration object, so writing the opacity here
               // is enough for its next repaint to use it.
               m_localCfg->TintAlpha = m_tint.Value();
               // The tint is painted over the cached glass: a repaint shows the new opacity.
               m_glass->RefreshPosition();
             },
             this) {
  m_border->SetCornerRadius(kAeroButtonBorderRadius);
  m_border->SetStrokeColor(Qt::black);
  m_border->SetStrokeWidth(kAeroButtonBorderWidth);
  m_label->SetTextSize(theme::ThemeSize(this, theme::SizeNameText));
  m_label->SetAlignment(Qt::AlignHCenter);
  if (m_icon) {
    m_iconObject = new IconObject(m_icon, this);
    rebuildObjects();
  }
}

AeroButton* NewAeroButtonWithIcon(const QString& text, theme::Resource icon,
                                  glass::GlassPaneConfigPtr gpc, std::function<void()> tapped,
                                  QWidget* parent) {
  return new AeroButton(text, std::move(icon), std::move(gpc), std::move(tapped), parent);
}

void AeroButton::SetText(const QString& text) {
  m_text = text;
  Refresh();
}

void AeroButton::SetIcon(theme::Resource icon) {
  m_icon = std::move(icon);
  Refresh();
}

// The gap separates icon from caption, so it is 0 without text and an icon alone sits in the
// centre. With an icon size of 20 and a padding of 4 this gives {20, 4} with text and {20, 0}
// without; no icon gives zeros.
AeroButton::IconDimensions AeroButton::iconDimensions() const {
  if (!m_icon) return {};
  const int size = qRound(theme::ThemeSize(this, theme::SizeNameInlineIcon));
  const int gap = m_text.isEmpty() ? 0 : qRound(theme::ThemeSize(this, theme::SizeNameInnerPadding));
  return {size, gap};
}

// Empty text counts as no size at all, whatever hint the label would give.
QSize AeroButton::textSize() const {
  return m_text.isEmpty() ? QSize(0, 0) : m_label->minimumSizeHint();
}

QSize AeroButton::minimumSizeHint() const {
  const int pad = qRound(theme::ThemeSize(this, theme::SizeNameInnerPadding));
  const IconDimensions icon = iconDimensions();
  const QSize text = textSize();
  // With an icon of 20, padding and gap of 4 and text of 50 by 16, the width is 20 + 8 + 4 + 50 =
  // 82 and the height is the larger of 20 and 16 plus 8, so 28.
  return {icon.size + 2 * pad + icon.gap + text.width(),
          std::max(icon.size, text.height()) + 2 * pad};
}

void AeroButton::layoutChildren() {
  const QRect full = rect();
  // A press also lays out, with the button's size unchanged; glass and border are then left alone
  // and only the content moves.
  if (m_glass->geometry() != full) m_glass->setGeometry(full);
  if (m_border->geometry() != full) m_border->setGeometry(full);

  const IconDimensions icon = iconDimensions();
  const QSize text = textSize();
  const int offset = IsPressed() ? kAeroButtonPressOffset : 0;
  // Icon, gap and text are centred as one group. In a button 100 wide with an icon of 20, a gap of
  // 4 and text of 50, the group is 74 wide and starts at 13, which puts the text at 37. While
  // pressed, the offset makes these 14 and 38.
  const double startX = (width() - (icon.size + icon.gap + text.width())) * 0.5;
  const double centerY = height() * 0.5;
  if (m_iconObject) {
    m_iconObject->setGeometry(qRound(offset + startX), qRound(centerY - 0.5 * icon.size + offset),
                              icon.size, icon.size);
  }
  if (!m_text.isEmpty()) {
    m_label->setGeometry(qRound(startX + icon.size + icon.gap + offset),
                         qRound(centerY - 0.5 * text.height() + offset), text.width(),
                         text.height());
  }
}

// Children are stacked in creation order; the icon, made or dropped later, is raised so the
// order stays glass, border, label, icon.
void AeroButton::rebuildObjects() {
  m_glass->lower();
  m_border->stackUnder(m_label);
  if (m_iconObject) {
    m_iconObject->raise();
    // A child made after its parent is on screen stays hidden until it is shown explicitly.
    m_iconObject->show();
  }
  // A ring on show stays above the icon.
  keepFocusRingOnTop();
}

// The icon object is made, updated or deleted so that it exists exactly when m_icon is set. The
// layout comes last because it measures the label, whose text and size are updated before it.
void AeroButton::Refresh() {
  if (m_icon && !m_iconObject) {
    m_iconObject = new IconObject(m_icon, this);
    rebuildObjects();
  } else if (m_icon && m_iconObject) {
    m_iconObject->SetResource(m_icon);
    m_iconObject->Refresh();
  } else if (!m_icon && m_iconObject) {
    delete m_iconObject;
    // Must be cleared before rebuildObjects() and layoutChildren() run, as both test this pointer
    // before using the icon.
    m_iconObject = nullptr;
    rebuildObjects();
  }

  m_label->SetText(m_text);
  m_label->SetTextSize(theme::ThemeSize(this, theme::SizeNameText));

  if (!isEnabled()) {
    const QColor disabled = theme::ThemeColor(this, theme::ColorNameDisabled);
    m_label->SetColor(disabled);
    m_border->SetStrokeColor(disabled);
    // A button disabled under the mouse or in mid-press would otherwise keep its brighter tint, so
    // it goes to the resting opacity without a fade.
    m_tint.JumpTo(m_sourceCfg->ButtonAlpha);
  } else {
    // Undoes the disabled colours when the button is enabled again.
    m_label->SetColor(theme::ThemeColor(this, theme::ColorNameForeground));
    m_border->SetStrokeColor(Qt::black);
  }

  m_glass->Refresh();
  m_border->Refresh();
  m_label->Refresh();
  if (m_iconObject) m_iconObject->Refresh();
  // Tells a surrounding layout that the size hint may have changed. The children are placed right
  // away too, because no resize event follows if the button keeps its size.
  updateGeometry();
  layoutChildren();
}

double AeroButton::restingAlpha() const {
  // Read from the source configuration, since the private one has its button opacities set to 0.
  return IsHovered() ? m_sourceCfg->ButtonHoverAlpha : m_sourceCfg->ButtonAlpha;
}

void AeroButton::hoverChanged() { m_tint.FadeTo(restingAlpha()); }

// A press shows the pressed opacity at once and drops the content; a release fades back.
void AeroButton::pressChanged() {
  if (IsPressed()) {
    m_tint.JumpTo(m_sourceCfg->ButtonPressedAlpha);
  } else {
    // The target depends on where the pointer is: a release over the button fades to the hover
    // opacity, one outside it to the plain resting opacity.
    m_tint.FadeTo(restingAlpha());
  }
  // Runs for press and release alike, to apply the content's offset or take it away.
  layoutChildren();
}

// No Qt layout manages the children, so they are placed by hand at each new size.
void AeroButton::resizeEvent(QResizeEvent*) { layoutChildren(); }

void AeroButton::changeEvent(QEvent* event) {
  Tappable::changeEvent(event);
  // Being enabled affects colours and tint, which Refresh() sets; it doesn't change the enabled
  // state itself, so this cannot loop.
  if (event->type() == QEvent::EnabledChange) Refresh();
}

}  // namespace mirolt::components
