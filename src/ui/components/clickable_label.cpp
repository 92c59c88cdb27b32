#include "ui/components/clickable_label.h"

#include "core/log.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"
#include "ui/theme/white_text.h"

#include <QEvent>

namespace mirolt::components {

// The band has square corners; so has the ring.
constexpr float kClickableLabelRingRadius = 0;

ClickableLabel::ClickableLabel(const QString& text, std::function<void()> onTap, QWidget* parent)
    : Tappable(kClickableLabelRingRadius, parent),
      OnTap(std::move(onTap)),
      m_text(text),
      m_bg(new canvas::RectangleObject(Qt::transparent, this)),
      m_label(new TextLabel(text, this)),
      m_bandAlpha(kClickableLabelHoverFade, bgAlphaIdle, [this] { showBand(); }, this) {
  showBand();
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

// The band is the theme's band colour (black in both variants) at the fade's alpha; the colour
// is read afresh so a theme change shows at the next step.
void ClickableLabel::showBand() {
  QColor band = theme::ThemeColor(this, theme::ColorNameClickableLabelBackground);
  band.setAlpha(qRound(m_bandAlpha.Value()));
  m_bg->SetFillColor(band);
  m_bg->Refresh();
}

void ClickableLabel::Refresh() {
  showBand();
  m_label->Refresh();
}

QSize ClickableLabel::minimumSizeHint() const { return m_label->minimumSizeHint(); }

void ClickableLabel::layoutChildren() {
  const QRect full = rect();
  if (m_bg->geometry() != full) m_bg->setGeometry(full);
  if (m_label->geometry() != full) m_label->setGeometry(full);
}

void ClickableLabel::SetText(const QString& text) {
  if (m_text == text) return;
  m_text = text;
  m_label->SetText(text);
  updateGeometry();
}

void ClickableLabel::SetMaxLines(int lines) { m_label->SetMaxLines(lines); }

bool ClickableLabel::event(QEvent* event) {
  // The wrapped caption asks for another height when its width changes; pass that on.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  // The caption takes no mouse events: its tooltip (the whole text, when cut short) shows here.
  if (event->type() == QEvent::ToolTip) setToolTip(m_label->toolTip());
  return Tappable::event(event);
}

// A quick in-and-out ends at the alpha of the last event, each fade starting where the last one
// got to.
void ClickableLabel::hoverChanged() { m_bandAlpha.FadeTo(IsHovered() ? bgAlphaHover : bgAlphaIdle); }

std::function<void()> ClickableLabel::tapAction() const {
  return [text = m_text, onTap = OnTap] {
    core::Logf("ClickableLabel tapped: {}", core::Escape(text.toStdString()));
    if (onTap) onTap();
  };
}

void ClickableLabel::resizeEvent(QResizeEvent*) { layoutChildren(); }

}  // namespace mirolt::components
