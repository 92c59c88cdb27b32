/*
 * Lays out and runs a message strip whose height follows its wrapped text, its visible buttons and
 * an optional progress row. A change of content or width goes through remeasure, which computes
 * the strip's height, places the children and tells the parent layout when the height differs. The
 * notice and the progress row are independent: hiding the banner leaves the row's state in place,
 * and progress set while hidden is measured at the next ShowNotice. Child visibility is read with
 * isHidden, which reports a child's own flag even while the banner itself is hidden.
 */
#include "ui/components/notice_banner.h"

#include "ui/components/accessibility.h"

#include "ui/components/aero_button.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace mirolt::components {

NoticeBanner::NoticeBanner(glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent),
      m_frame(gpc, kNoticeBannerBorderWidth, this),
      m_text(new TextLabel(QString(), this)),
      m_progress(new GlassProgressBar(this)),
      m_figures(new TextLabel(QString(), this)),
      m_retry(NewAeroButtonWithIcon(QStringLiteral("Retry"), {}, gpc, [this] {
        // HideNotice clears m_onRetry, so the callback is copied out first. Hiding before the call
        // also lets the callback show a new notice that stays up.
        auto retry = m_onRetry;
        HideNotice();
        if (retry) retry();
      }, this)),
      m_cancel(NewAeroButtonWithIcon(QStringLiteral("Cancel"), {}, gpc, [this] {
        // The copy keeps the callback alive if it calls HideProgress, which clears m_onCancel. The
        // banner itself stays open.
        auto cancel = m_onCancel;
        if (cancel) cancel();
      }, this)),
      m_dismiss(NewAeroButtonWithIcon(QStringLiteral("Dismiss"), {}, gpc, [this] { HideNotice(); }, this)) {
  MarkAsAlert(this);
  setObjectName(QStringLiteral("NoticeBanner"));
  m_text->SetWrap(TextLabel::Wrap::Word);
  HideProgress();
  hide();
}

QString NoticeBanner::Text() const { return m_text->Text(); }

QString NoticeBanner::Figures() const { return m_figures->Text(); }

bool NoticeBanner::ShowsProgress() const { return !m_progress->isHidden(); }

// Replaces the whole notice, including the previous action: an empty `onRetry` removes the button
// left by an earlier call.
void NoticeBanner::ShowNotice(const QString& text, Tone tone, std::function<void()> onRetry,
                              const QString& actionText) {
  m_onRetry = std::move(onRetry);
  m_retry->SetText(actionText);
  m_tone = tone;
  m_text->SetText(text);
  // Set before AnnounceAlert, since the accessible name is what assistive tools read for the
  // widget.
  setAccessibleName(text);
  // Tests the member because `onRetry` has been moved from.
  m_retry->setVisible(static_cast<bool>(m_onRetry));
  m_frame.SetBorderColor(
      theme::ThemeColor(this, tone == Tone::Problem ? theme::ColorNameWarning : theme::ColorNamePrimary));
  show();
  // Runs after show() and catches up with progress changes made while the banner was hidden.
  remeasure();
  m_frame.Refresh();
  m_text->Refresh();
  AnnounceAlert(this);
}

void NoticeBanner::HideNotice() {
  m_onRetry = nullptr;
  hide();
}

void NoticeBanner::ShowProgress(double fraction, const QString& figures, std::function<void()> onCancel) {
  // Must be worked out before the lines below change visibility and move `onCancel`. The second
  // test is true when the Cancel button's presence has to flip: hidden with a callback given, or
  // shown with none.
  const bool rowChanges = m_progress->isHidden() || m_cancel->isHidden() == static_cast<bool>(onCancel);
  m_onCancel = std::move(onCancel);
  m_progress->SetFraction(fraction);
  m_figures->SetText(figures);
  m_progress->setVisible(true);
  m_figures->setVisible(true);
  m_cancel->setVisible(static_cast<bool>(m_onCancel));
  if (!isVisible()) return;
  if (rowChanges) {
    remeasure();
  } else {
    // A plain update may change the width of the figures, so the children are placed again, but
    // the strip is not measured anew.
    layoutChildren();
  }
}

void NoticeBanner::HideProgress() {
  m_onCancel = nullptr;
  m_progress->hide();
  m_figures->hide();
  m_cancel->hide();
  // During construction the banner is not visible, so nothing is measured yet.
  if (isVisible()) remeasure();
}

int NoticeBanner::progressRowHeight() const {
  if (m_progress->isHidden()) return 0;
  return std::max(kGlassProgressBarHeight, m_figures->minimumSizeHint().height());
}

// Must reserve the same widths as layoutChildren, or the text would wrap differently from how it
// was measured.
int NoticeBanner::stripHeightFor(int width) {
  int buttons = m_dismiss->minimumSizeHint().width();
  int buttonHeight = m_dismiss->minimumSizeHint().height();
  for (AeroButton* button : {m_retry, m_cancel}) {
    if (button->isHidden()) continue;
    buttons += kNoticeBannerPadding + button->minimumSizeHint().width();
    buttonHeight = std::max(buttonHeight, button->minimumSizeHint().height());
  }
  // The three paddings are the strip's two ends and the gap between text and buttons. With a strip
  // of 640 and buttons of 80 and 70, `buttons` is 158 and the text gets 640 - 158 - 24 = 458.
  const int textWidth = std::max(1, width - buttons - 3 * kNoticeBannerPadding);
  m_text->resize(textWidth, m_text->height());
  const int progress = progressRowHeight();
  // A 40-high message with a 16-high progress row needs 40 + 4 + 16 = 60.
  const int message = m_text->minimumSizeHint().height() + (progress > 0 ? kNoticeBannerProgressGap + progress : 0);
  return std::max(message, buttonHeight) + 2 * kNoticeBannerPadding;
}

QRect NoticeBanner::StripRect() const {
  // A band 800 wide gives a strip of 640 starting at 80; a band 400 wide gives 376 starting at 12.
  const int width = std::max(1, std::min(kNoticeBannerMaxWidth, this->width() - 2 * kNoticeBannerMargin));
  return {(this->width() - width) / 2, kNoticeBannerMargin, width, std::max(1, height() - 2 * kNoticeBannerMargin)};
}

QSize NoticeBanner::minimumSizeHint() const {
  // The buttons must fit; the message wraps into whatever width is left.
  int buttons = 0;
  for (AeroButton* button : {m_dismiss, m_retry, m_cancel}) {
    if (!button->isHidden()) buttons += button->minimumSizeHint().width() + kNoticeBannerPadding;
  }
  return {buttons + 2 * kNoticeBannerPadding + 2 * kNoticeBannerMargin, m_stripHeight + 2 * kNoticeBannerMargin};
}

void NoticeBanner::remeasure() {
  const int height = stripHeightFor(StripRect().width());
  layoutChildren();
  // The children are placed even when the height is unchanged, as buttons may have come or gone.
  // Stopping here ends the cycle in which updateGeometry leads to a resize and the resize to
  // another remeasure.
  if (height == m_stripHeight) return;
  m_stripHeight = height;
  updateGeometry();
}

void NoticeBanner::layoutChildren() {
  const QRect strip = StripRect();
  m_frame.Place(strip);
  const int middle = strip.top() + strip.height() / 2;
  // QRect::right() is the last column inside the rectangle, hence the + 1.
  int right = strip.right() + 1 - kNoticeBannerPadding;
  // Places buttons from the right edge inwards: Dismiss, then Retry, then Cancel.
  for (AeroButton* button : {m_dismiss, m_retry, m_cancel}) {
    if (button->isHidden()) continue;
    const QSize size = button->minimumSizeHint();
    right -= size.width();
    button->setGeometry(right, middle - size.height() / 2, size.width(), size.height());
    right -= kNoticeBannerPadding;
  }
  const int left = strip.left() + kNoticeBannerPadding;
  const int textWidth = std::max(1, right - left);
  // The wrapping text measures its height at its current width, so it is resized before being
  // asked.
  m_text->resize(textWidth, m_text->height());
  const int textHeight = m_text->minimumSizeHint().height();
  const int progress = progressRowHeight();
  const int messageHeight = textHeight + (progress > 0 ? kNoticeBannerProgressGap + progress : 0);
  const int top = middle - messageHeight / 2;
  m_text->setGeometry(left, top, textWidth, textHeight);
  if (progress == 0) return;

  // The progress row: the bar starts where the message's text does and takes what the figures
  // leave; both are centred on the row.
  const int rowTop = top + textHeight + kNoticeBannerProgressGap;
  const int inset = static_cast<int>(std::lround(theme::ThemeSize(this, theme::SizeNameInnerPadding)));
  const QSize figures = m_figures->minimumSizeHint();
  // The minimum bar width wins in a narrow strip, moving the figures further right.
  const int barWidth = std::max(kGlassProgressBarMinWidth, textWidth - inset - figures.width());
  m_progress->setGeometry(left + inset, rowTop + (progress - kGlassProgressBarHeight) / 2, barWidth,
                          kGlassProgressBarHeight);
  m_figures->setGeometry(m_progress->geometry().right() + 1, rowTop + (progress - figures.height()) / 2,
                         figures.width(), figures.height());
}

void NoticeBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width may wrap the message onto more or fewer lines.
  remeasure();
}

}  // namespace mirolt::components
