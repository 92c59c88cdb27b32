#include "ui/components/notice_banner.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/text_label.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/theme.h"

#include <QEvent>

#include <algorithm>

namespace mirolt::components {

NoticeBanner::NoticeBanner(glass::GlassPaneConfigPtr gpc, QWidget* parent, Edge edge)
    : QWidget(parent),
      m_edge(edge),
      m_glass(new glass::GlassPane(gpc, this)),
      m_border(new canvas::RectangleObject(Qt::transparent, this)),
      m_text(new TextLabel(QString(), this)),
      m_retry(NewAeroButtonWithIcon(QStringLiteral("Retry"), {}, gpc, [this] {
        auto retry = m_onRetry;
        HideNotice();
        if (retry) retry();
      }, this)),
      m_dismiss(NewAeroButtonWithIcon(QStringLiteral("Dismiss"), {}, gpc, [this] { HideNotice(); }, this)) {
  setObjectName(QStringLiteral("NoticeBanner"));
  m_border->SetCornerRadius(gpc->CornerRadius);
  m_border->SetStrokeWidth(kNoticeBannerBorderWidth);
  m_text->SetWrap(TextLabel::Wrap::Word);
  parent->installEventFilter(this);
  hide();
}

QString NoticeBanner::Text() const { return m_text->Text(); }

void NoticeBanner::ShowNotice(const QString& text, Tone tone, std::function<void()> onRetry,
                              const QString& actionText) {
  m_onRetry = std::move(onRetry);
  m_retry->SetText(actionText);
  m_tone = tone;
  m_text->SetText(text);
  m_retry->setVisible(static_cast<bool>(m_onRetry));
  m_border->SetStrokeColor(
      theme::ThemeColor(this, tone == Tone::Problem ? theme::ColorNameWarning : theme::ColorNamePrimary));
  show();
  raise();
  place();
  m_glass->Refresh();
  m_text->Refresh();
}

void NoticeBanner::HideNotice() {
  m_onRetry = nullptr;
  hide();
}

int NoticeBanner::heightFor(int width) {
  int buttons = m_dismiss->minimumSizeHint().width();
  int buttonHeight = m_dismiss->minimumSizeHint().height();
  if (!m_retry->isHidden()) {
    buttons += kNoticeBannerPadding + m_retry->minimumSizeHint().width();
    buttonHeight = std::max(buttonHeight, m_retry->minimumSizeHint().height());
  }
  const int textWidth = std::max(1, width - buttons - 3 * kNoticeBannerPadding);
  m_text->resize(textWidth, m_text->height());
  return std::max(m_text->minimumSizeHint().height(), buttonHeight) + 2 * kNoticeBannerPadding;
}

void NoticeBanner::layoutChildren() {
  const QRect full = rect();
  m_glass->setGeometry(full);
  m_border->setGeometry(full);
  int right = width() - kNoticeBannerPadding;
  for (AeroButton* button : {m_dismiss, m_retry}) {
    if (button->isHidden()) continue;
    const QSize size = button->minimumSizeHint();
    right -= size.width();
    button->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    right -= kNoticeBannerPadding;
  }
  const int textWidth = std::max(1, right - kNoticeBannerPadding);
  m_text->resize(textWidth, m_text->height());
  const int textHeight = m_text->minimumSizeHint().height();
  m_text->setGeometry(kNoticeBannerPadding, (height() - textHeight) / 2, textWidth, textHeight);
}

void NoticeBanner::place() {
  QWidget* parent = parentWidget();
  const int width = std::max(1, std::min(kNoticeBannerMaxWidth, parent->width() - 2 * kNoticeBannerMargin));
  const int x = (parent->width() - width) / 2;
  const int height = heightFor(width);
  const int y = m_edge == Edge::Top ? kNoticeBannerMargin : parent->height() - height - kNoticeBannerMargin;
  setGeometry(x, y, width, height);
  layoutChildren();
}

void NoticeBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

bool NoticeBanner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  return QWidget::eventFilter(watched, event);
}

}  // namespace mirolt::components
