/*
 * Carries word of a newer version from AvailableUpdate to a banner whose button opens the download
 * page in the browser. Announce cleans and keeps the version, then emits it; the banner only
 * listens, so an announcement made before NewUpdateBanner ran isn't shown by it.
 */
#include "ui/views/update_notice.h"

#include "config/service.h"
#include "core/log.h"
#include "ui/components/display_text.h"
#include "ui/components/notice_banner.h"

#include <QDesktopServices>
#include <QPointer>

namespace mirolt::views {

QUrl DownloadPage() { return QUrl(QStringLiteral("https://") + QString::fromLatin1(config::kServiceWebDomain)); }

QString UpdateNoticeText(const QString& version) { return QStringLiteral("Version %1 is available!").arg(version); }

QString UpdateActionText(const QString& version) { return QStringLiteral("Get version %1").arg(version); }

void AvailableUpdate::Announce(const QString& version) {
  // The service's text may end in line feeds; the notice shows the number alone.
  m_version = components::DisplayText(version);
  // Emitted after m_version is set, so a slot that reads the object sees the same text it was
  // passed.
  emit Announced(m_version);
}

components::NoticeBanner* NewUpdateBanner(glass::GlassPaneConfigPtr gpc, AvailableUpdate* update) {
  auto* banner = new components::NoticeBanner(std::move(gpc));
  const QPointer<components::NoticeBanner> guarded(banner);
  // With the banner as context, the connection ends when either object is destroyed.
  QObject::connect(update, &AvailableUpdate::Announced, banner, [guarded](const QString& version) {
    if (!guarded) return;
    guarded->ShowNotice(UpdateNoticeText(version), components::NoticeBanner::Tone::Note, [] {
      core::Log("UpdateNotice: opening the download page");
      QDesktopServices::openUrl(DownloadPage());
    }, UpdateActionText(version));
  });
  return banner;
}

}  // namespace mirolt::views
