#include "ui/views/refresh_banner.h"

#include "ui/components/notice_banner.h"

#include <QPointer>

namespace mirolt::views {

using collection::RefreshNotice;

QString RefreshNoticeText(const RefreshNotice& notice) {
  const QString savedCopy = notice.savedCopyDate.empty()
                                ? QString()
                                : QStringLiteral("Showing the saved copy from %1.")
                                      .arg(QString::fromStdString(notice.savedCopyDate));
  switch (notice.phase) {
    case RefreshNotice::Phase::Idle:
      return {};
    case RefreshNotice::Phase::Running:
      // The ellipsis stays with its word when the message wraps.
      return savedCopy.isEmpty() ? QStringLiteral("Refreshing the collection\u00A0…")
                                 : savedCopy + QStringLiteral(" Refreshing the collection\u00A0…");
    case RefreshNotice::Phase::Failed: {
      QString text = QStringLiteral("Couldn't refresh the collection: %1.").arg(QString::fromStdString(notice.cause));
      return savedCopy.isEmpty() ? text : text + QLatin1Char(' ') + savedCopy;
    }
  }
  return {};
}

components::NoticeBanner* NewRefreshBanner(const WindowSignature& s, QWidget* parent, std::function<void()> retry) {
  auto* banner = new components::NoticeBanner(s.GlasPaneConfig, parent);
  QPointer<components::NoticeBanner> guarded = banner;
  auto show = [guarded, retry](const RefreshNotice& notice) {
    if (!guarded) return;
    const QString text = RefreshNoticeText(notice);
    if (text.isEmpty()) {
      guarded->HideNotice();
    } else {
      const bool failed = notice.phase == RefreshNotice::Phase::Failed;
      guarded->ShowNotice(text, failed ? components::NoticeBanner::Tone::Problem : components::NoticeBanner::Tone::Note,
                          failed ? retry : std::function<void()>());
    }
  };
  s.Domain->AddRefreshNoticeListener(show);
  show(s.Domain->GetRefreshNotice());
  return banner;
}

}  // namespace mirolt::views
