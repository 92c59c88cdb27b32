#include "ui/components/clickable_label.h"

#include "core/log.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"
#include "ui/theme/white_text.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace mirolt::components {

// The band has square corners; so has the ring.
constexpr float kClickableLabelRingRadius = 0;

ClickableLabel::ClickableLabel(const QString& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      OnTap(std::move(onTap)),
      m_text(text),
      m_bg(new canvas::RectangleObject(Qt::transparent, this)),
      m_label(new TextLabel(text, this)),
      m_hover(kClickableLabelHoverFade,
              [this](double v) {
                setBandAlpha(m_fromAlpha + static_cast<int>((m_targetAlpha - m_fromAlpha) * v));
              },
              this),
      m_keyboardFocus(this, [this](bool visible) {
        ShowFocusRing(this, visible, kClickableLabelRingRadius);
      }) {
  // Tab reaches the label; a click does not move focus to it.
  setFocusPolicy(Qt::TabFocus);
  setBandAlpha(bgAlphaIdle);
  m_label->SetAlignment(Qt::AlignHCenter);
  m_label->SetWrap(TextLabel::Wrap::Word);
  // The off-white text theme pinned to the light variant, so the caption reads on the dark
  // band whatever the application's variant.
  theme::SetThemeOverride(m_label, theme::GlassLabelTheme());
  m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  setCursor(Qt::PointingHandCursor);
}

ClickableLabel* NewClickableLabel(const QString& text, std::function<void()> onTap,
                                  QWidget* parent) {
  return new ClickableLabel(text, std::move(onTap), parent);
}

int ClickableLabel::BandAlpha() const { return m_bg->FillColor().alpha(); }

bool ClickableLabel::FocusRingShown() const { return components::FocusRingShown(this); }

// The band is the theme's band colour (black in both variants) at the given alpha; the colour
// is read afresh so a theme change shows at the next step.
void ClickableLabel::setBandAlpha(int alpha) {
  QColor band = theme::ThemeColor(this, theme::ColorNameClickableLabelBackground);
  band.setAlpha(alpha);
  m_bg->SetFillColor(band);
  m_bg->Refresh();
}

// A new fade starts from the alpha reached so far and replaces the running one, so a quick
// in-and-out ends at the alpha of the last event without the two fighting over the band.
void ClickableLabel::animateBg(int targetAlpha) {
  m_hover.Stop();
  m_fromAlpha = BandAlpha();
  m_targetAlpha = targetAlpha;
  m_hover.Start();
}

void ClickableLabel::Refresh() {
  setBandAlpha(BandAlpha());
  m_label->Refresh();
}

QSize ClickableLabel::minimumSizeHint() const { return m_label->minimumSizeHint(); }

void ClickableLabel::layoutChildren() {
  const QRect full = rect();
  if (m_bg->geometry() != full) m_bg->setGeometry(full);
  if (m_label->geometry() != full) m_label->setGeometry(full);
}

bool ClickableLabel::event(QEvent* event) {
  // The wrapped caption asks for another height when its width changes; pass that on.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void ClickableLabel::enterEvent(QEnterEvent*) { animateBg(bgAlphaHover); }

void ClickableLabel::leaveEvent(QEvent*) { animateBg(bgAlphaIdle); }

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  m_pressed = false;
  if (tapped) Tapped();
}

void ClickableLabel::Tapped() {
  core::Logf("ClickableLabel tapped: {}", core::Escape(m_text.toStdString()));
  // The action runs last: it may rebuild the page and delete this label.
  if (OnTap) {
    const auto action = OnTap;
    action();
  }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  if (!IsActivationKey(*event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A held key taps once.
  if (!event->isAutoRepeat()) Tapped();
}

void ClickableLabel::resizeEvent(QResizeEvent*) { layoutChildren(); }

}  // namespace mirolt::components
