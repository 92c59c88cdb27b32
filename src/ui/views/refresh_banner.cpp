/*
 * Turns the domain's refresh notice into a banner with a message and a progress row. Both
 * listeners call follow, which reads the current notice from the domain, puts a blank one in its
 * place while the collection-key form reports the download, and hands it to show. There the
 * message is set again only when it is news, but the progress is updated with every running
 * notice.
 */
#include "ui/views/refresh_banner.h"

#include "core/subscription_owner.h"
#include "importer/download_error.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/components/notice_banner.h"

#include <QPointer>

#include <cmath>
#include <memory>

namespace mirolt::views {

using collection::RefreshNotice;

QString RefreshNoticeText(const RefreshNotice& notice) {
  if (notice.purpose == RefreshNotice::Purpose::FirstDownload) {
    switch (notice.phase) {
      case RefreshNotice::Phase::Idle:
        return {};
      case RefreshNotice::Phase::Running:
        return QStringLiteral("Downloading the collection\u00A0…");
      case RefreshNotice::Phase::Failed:
        return QStringLiteral("Couldn't download the collection: %1.").arg(QString::fromStdString(notice.cause));
    }
  }
  // With a copy dated "3 May" a running refresh reads "Showing the saved copy from 3 May.
  // Refreshing the collection …". After a failure the order turns round, so that the reason comes
  // first. Without a date the sentence is dropped.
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

QString RefreshProgressText(const core::TransferProgress& progress) {
  QString text = QString::fromStdString(importer::ByteCountText(progress.received));
  if (progress.KnowsTotal()) {
    text += QStringLiteral(" of ") + QString::fromStdString(importer::ByteCountText(progress.total));
  }
  if (progress.bytesPerSecond > 0) {
    const auto rate = static_cast<uint64_t>(std::llround(progress.bytesPerSecond));
    text += QStringLiteral(", ") + QString::fromStdString(importer::ByteCountText(rate)) + QStringLiteral("/s");
  }
  return text;
}

double RefreshProgressFraction(const core::TransferProgress& progress) {
  // The division below is reached only with a known total: 25 of 100 bytes give 0.25.
  if (!progress.KnowsTotal()) return components::GlassProgressBar::kUnknown;
  return static_cast<double>(progress.received) / static_cast<double>(progress.total);
}

components::NoticeBanner* NewRefreshBanner(const WindowSignature& s, std::function<void()> retry) {
  auto* banner = new components::NoticeBanner(s.GlasPaneConfig);
  // Becomes null when the banner is deleted, so a late call of show returns at once instead of
  // reaching a dead widget.
  QPointer<components::NoticeBanner> guarded = banner;
  auto domain = s.Domain;
  // What the banner shows now: a progress report of the same download only updates the row, so
  // a banner the user dismissed does not come back with every report.
  auto shown = std::make_shared<RefreshNotice>();
  // Each listener holds its own copy of this function; the shared pointer makes the copies compare
  // with the same last notice.
  auto show = [guarded, retry, domain, shown](const RefreshNotice& notice) {
    if (!guarded) return;
    const QString text = RefreshNoticeText(notice);
    const bool running = notice.phase == RefreshNotice::Phase::Running;
    // The text is compared as well as the phase, so a change of purpose or of the saved copy's
    // date shows the notice again.
    const bool sameDownload = running && shown->phase == RefreshNotice::Phase::Running && RefreshNoticeText(*shown) == text;
    *shown = notice;
    if (text.isEmpty()) {
      guarded->HideNotice();
      guarded->HideProgress();
      return;
    }
    if (!sameDownload) {
      const bool failed = notice.phase == RefreshNotice::Phase::Failed;
      guarded->ShowNotice(text, failed ? components::NoticeBanner::Tone::Problem : components::NoticeBanner::Tone::Note,
                          failed ? retry : std::function<void()>());
    }
    if (!running) {
      guarded->HideProgress();
      return;
    }
    // A running notice may come without figures yet; a default progress then feeds the bar, and
    // the text beside it stays empty.
    const core::TransferProgress progress = notice.progress.value_or(core::TransferProgress{});
    guarded->ShowProgress(RefreshProgressFraction(progress), notice.progress ? RefreshProgressText(progress) : QString(),
                          [domain] { domain->CancelDownload(); });
  };
  // The collection-key form reports its own download in place; the banner keeps out of its way.
  auto follow = [domain, show] {
    const RefreshNotice& notice = domain->GetRefreshNotice();
    const bool formReports = notice.purpose == RefreshNotice::Purpose::FirstDownload &&
                             domain->GetCollectionState() == collection::CollectionStateEnterKey;
    // The blank notice goes through show as well and so replaces the remembered one: once the form
    // is gone, a download still running counts as new and is announced.
    show(formReports ? RefreshNotice{} : notice);
  };
  core::TieToLifetime(banner, s.Domain->AddRefreshNoticeListener([follow](const RefreshNotice&) { follow(); }));
  // formReports depends on the collection state too, which can change without a new refresh
  // notice.
  core::TieToLifetime(banner, s.Domain->AddCollectionStateListener([follow](collection::CollectionState) { follow(); }));
  // Run once by hand, so that a download already under way shows at once.
  follow();
  return banner;
}

}  // namespace mirolt::views
