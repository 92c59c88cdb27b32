#include "ui/components/aero_button.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/focus_ring.h"
#include "ui/components/icon_object.h"
#include "ui/glass_pane/glasspane.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace mirolt::components {

namespace {

// The button's own glass: the shared background, blur and fit, tinted with the theme's button
// colour at the resting opacity. The button opacities stay 0 here; they are always read from
// the configuration the button was made with.
glass::GlassPaneConfigPtr buildLocalConfig(const glass::GlassPaneConfig& gpc) {
  auto cfg = gpc.WithCustomTint(theme::ThemeColor(nullptr, theme::ColorNameButton));
  cfg->TintAlpha = gpc.ButtonAlpha;
  cfg->CornerRadius = kAeroButtonGlassRadius;
  cfg->ButtonAlpha = cfg->ButtonHoverAlpha = cfg->ButtonPressedAlpha = 0;
  return cfg;
}

}  // namespace

AeroButton::AeroButton(const QString& text, theme::Resource icon, glass::GlassPaneConfigPtr gpc,
                       std::function<void()> tapped, QWidget* parent)
    : QWidget(parent),
      OnTapped(std::move(tapped)),
      m_text(text),
      m_icon(std::move(icon)),
      m_sourceCfg(std::move(gpc)),
      m_localCfg(buildLocalConfig(*m_sourceCfg)),
      m_glass(new glass::GlassPane(m_localCfg, this)),
      m_border(new canvas::RectangleObject(Qt::transparent, this)),
      m_label(new canvas::TextObject(m_text, theme::ThemeColor(this, theme::ColorNameForeground),
                                     this)),
      m_fade(kAeroButtonFade,
             [this](double t) {
               m_localCfg->TintAlpha = m_fadeFrom + (m_fadeTarget - m_fadeFrom) * t;
               // The tint is painted over the cached glass: a repaint shows the new opacity.
               m_glass->RefreshPosition();
             },
             this),
      m_keyboardFocus(this, [this](bool visible) {
        ShowFocusRing(this, visible, kAeroButtonBorderRadius);
      }) {
  // Tab reaches the button; a click does not move focus to it, so taps leave focus where it was.
  setFocusPolicy(Qt::TabFocus);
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

AeroButton::IconDimensions AeroButton::iconDimensions() const {
  if (!m_icon) return {};
  const int size = qRound(theme::ThemeSize(this, theme::SizeNameInlineIcon));
  const int gap = m_text.isEmpty() ? 0 : qRound(theme::ThemeSize(this, theme::SizeNameInnerPadding));
  return {size, gap};
}

QSize AeroButton::textSize() const {
  return m_text.isEmpty() ? QSize(0, 0) : m_label->minimumSizeHint();
}

QSize AeroButton::minimumSizeHint() const {
  const int pad = qRound(theme::ThemeSize(this, theme::SizeNameInnerPadding));
  const IconDimensions icon = iconDimensions();
  const QSize text = textSize();
  return {icon.size + 2 * pad + icon.gap + text.width(),
          std::max(icon.size, text.height()) + 2 * pad};
}

void AeroButton::layoutChildren() {
  const QRect full = rect();
  if (m_glass->geometry() != full) m_glass->setGeometry(full);
  if (m_border->geometry() != full) m_border->setGeometry(full);

  const IconDimensions icon = iconDimensions();
  const QSize text = textSize();
  const int offset = m_pressed ? kAeroButtonPressOffset : 0;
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
    m_iconObject->show();
  }
  // A ring on show stays above the icon.
  if (m_keyboardFocus.Visible()) ShowFocusRing(this, true, kAeroButtonBorderRadius);
}

bool AeroButton::FocusRingShown() const { return components::FocusRingShown(this); }

void AeroButton::Refresh() {
  if (m_icon && !m_iconObject) {
    m_iconObject = new IconObject(m_icon, this);
    rebuildObjects();
  } else if (m_icon && m_iconObject) {
    m_iconObject->SetResource(m_icon);
    m_iconObject->Refresh();
  } else if (!m_icon && m_iconObject) {
    delete m_iconObject;
    m_iconObject = nullptr;
    rebuildObjects();
  }

  m_label->SetText(m_text);
  m_label->SetTextSize(theme::ThemeSize(this, theme::SizeNameText));

  if (!isEnabled()) {
    const QColor disabled = theme::ThemeColor(this, theme::ColorNameDisabled);
    m_label->SetColor(disabled);
    m_border->SetStrokeColor(disabled);
    m_hovered = false;
    // A disabled widget receives no release, so a press held while disabling ends here.
    m_pressed = false;
    m_fade.Stop();
    m_localCfg->TintAlpha = m_sourceCfg->ButtonAlpha;
  } else {
    m_label->SetColor(theme::ThemeColor(this, theme::ColorNameForeground));
    m_border->SetStrokeColor(Qt::black);
  }

  m_glass->Refresh();
  m_border->Refresh();
  m_label->Refresh();
  if (m_iconObject) m_iconObject->Refresh();
  updateGeometry();
  layoutChildren();
}

void AeroButton::fadeTo(double target) {
  m_fade.Stop();
  m_fadeFrom = m_localCfg->TintAlpha;
  m_fadeTarget = target;
  m_fade.Start();
}

void AeroButton::enterEvent(QEnterEvent*) {
  if (!isEnabled()) return;
  m_hovered = true;
  fadeTo(m_sourceCfg->ButtonHoverAlpha);
}

void AeroButton::leaveEvent(QEvent*) {
  m_hovered = false;
  fadeTo(m_sourceCfg->ButtonAlpha);
}

void AeroButton::mousePressEvent(QMouseEvent*) {
  if (!isEnabled()) return;
  m_pressed = true;
  m_fade.Stop();
  m_localCfg->TintAlpha = m_sourceCfg->ButtonPressedAlpha;
  m_glass->RefreshPosition();
  layoutChildren();  // the pressed offset
}

void AeroButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = m_pressed;
  m_pressed = false;
  fadeTo(m_hovered ? m_sourceCfg->ButtonHoverAlpha : m_sourceCfg->ButtonAlpha);
  layoutChildren();

  // A tap is a primary-button press and release over the button. The action runs last: it may
  // rebuild the page and delete this button.
  const bool tapped = wasPressed && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  if (tapped) Tapped();
}

void AeroButton::Tapped() {
  if (!isEnabled() || !OnTapped) return;
  const auto action = OnTapped;
  action();
}

void AeroButton::keyPressEvent(QKeyEvent* event) {
  if (!IsActivationKey(*event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A held key presses once.
  if (!event->isAutoRepeat()) Tapped();
}

void AeroButton::resizeEvent(QResizeEvent*) { layoutChildren(); }

void AeroButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) Refresh();
  QWidget::changeEvent(event);
}

}  // namespace mirolt::components
