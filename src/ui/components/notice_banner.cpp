#include "ui/components/notice_banner.h"

#include "ui/components/aero_button.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace mirolt::components {

NoticeBanner::NoticeBanner(glass::GlassPaneConfigPtr gpc, QWidget* parent, Edge edge)
    : QWidget(parent),
      m_edge(edge),
      m_frame(gpc, kNoticeBannerBorderWidth, this),
      m_text(new TextLabel(QString(), this)),
      m_progress(new GlassProgressBar(this)),
      m_figures(new TextLabel(QString(), this)),
      m_retry(NewAeroButtonWithIcon(QStringLiteral("Retry"), {}, gpc, [this] {
        auto retry = m_onRetry;
        HideNotice();
        if (retry) retry();
      }, this)),
      m_cancel(NewAeroButtonWithIcon(QStringLiteral("Cancel"), {}, gpc, [this] {
        auto cancel = m_onCancel;
        if (cancel) cancel();
      }, this)),
      m_dismiss(NewAeroButtonWithIcon(QStringLiteral("Dismiss"), {}, gpc, [this] { HideNotice(); }, this)) {
  setObjectName(QStringLiteral("NoticeBanner"));
  m_text->SetWrap(TextLabel::Wrap::Word);
  HideProgress();
  parent->installEventFilter(this);
  hide();
}

QString NoticeBanner::Text() const { return m_text->Text(); }

QString NoticeBanner::Figures() const { return m_figures->Text(); }

bool NoticeBanner::ShowsProgress() const { return !m_progress->isHidden(); }

void NoticeBanner::ShowNotice(const QString& text, Tone tone, std::function<void()> onRetry,
                              const QString& actionText) {
  m_onRetry = std::move(onRetry);
  m_retry->SetText(actionText);
  m_tone = tone;
  m_text->SetText(text);
  m_retry->setVisible(static_cast<bool>(m_onRetry));
  m_frame.SetBorderColor(
      theme::ThemeColor(this, tone == Tone::Problem ? theme::ColorNameWarning : theme::ColorNamePrimary));
  show();
  raise();
  place();
  m_frame.Refresh();
  m_text->Refresh();
}

void NoticeBanner::HideNotice() {
  m_onRetry = nullptr;
  hide();
}

void NoticeBanner::ShowProgress(double fraction, const QString& figures, std::function<void()> onCancel) {
  const bool rowChanges = m_progress->isHidden() || m_cancel->isHidden() == static_cast<bool>(onCancel);
  m_onCancel = std::move(onCancel);
  m_progress->SetFraction(fraction);
  m_figures->SetText(figures);
  m_progress->setVisible(true);
  m_figures->setVisible(true);
  m_cancel->setVisible(static_cast<bool>(m_onCancel));
  if (!isVisible()) return;
  if (rowChanges) {
    place();
  } else {
    layoutChildren();
  }
}

void NoticeBanner::HideProgress() {
  m_onCancel = nullptr;
  m_progress->hide();
  m_figures->hide();
  m_cancel->hide();
  if (isVisible()) place();
}

int NoticeBanner::progressRowHeight() const {
  if (m_progress->isHidden()) return 0;
  return std::max(kGlassProgressBarHeight, m_figures->minimumSizeHint().height());
}

int NoticeBanner::heightFor(int width) {
  int buttons = m_dismiss->minimumSizeHint().width();
  int buttonHeight = m_dismiss->minimumSizeHint().height();
  for (AeroButton* button : {m_retry, m_cancel}) {
    if (button->isHidden()) continue;
    buttons += kNoticeBannerPadding + button->minimumSizeHint().width();
    buttonHeight = std::max(buttonHeight, button->minimumSizeHint().height());
  }
  const int textWidth = std::max(1, width - buttons - 3 * kNoticeBannerPadding);
  m_text->resize(textWidth, m_text->height());
  const int progress = progressRowHeight();
  const int message = m_text->minimumSizeHint().height() + (progress > 0 ? kNoticeBannerProgressGap + progress : 0);
  return std::max(message, buttonHeight) + 2 * kNoticeBannerPadding;
}

void NoticeBanner::layoutChildren() {
  m_frame.Place(rect());
  int right = width() - kNoticeBannerPadding;
  for (AeroButton* button : {m_dismiss, m_retry, m_cancel}) {
    if (button->isHidden()) continue;
    const QSize size = button->minimumSizeHint();
    right -= size.width();
    button->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    right -= kNoticeBannerPadding;
  }
  const int textWidth = std::max(1, right - kNoticeBannerPadding);
  m_text->resize(textWidth, m_text->height());
  const int textHeight = m_text->minimumSizeHint().height();
  const int progress = progressRowHeight();
  const int messageHeight = textHeight + (progress > 0 ? kNoticeBannerProgressGap + progress : 0);
  const int top = (height() - messageHeight) / 2;
  m_text->setGeometry(kNoticeBannerPadding, top, textWidth, textHeight);
  if (progress == 0) return;

  // The progress row: the bar starts where the message's text does and takes what the figures
  // leave; both are centred on the row.
  const int rowTop = top + textHeight + kNoticeBannerProgressGap;
  const int inset = static_cast<int>(std::lround(theme::ThemeSize(this, theme::SizeNameInnerPadding)));
  const QSize figures = m_figures->minimumSizeHint();
  const int barWidth = std::max(kGlassProgressBarMinWidth, textWidth - inset - figures.width());
  m_progress->setGeometry(kNoticeBannerPadding + inset, rowTop + (progress - kGlassProgressBarHeight) / 2, barWidth,
                          kGlassProgressBarHeight);
  m_figures->setGeometry(m_progress->geometry().right() + 1, rowTop + (progress - figures.height()) / 2,
                         figures.width(), figures.height());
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
