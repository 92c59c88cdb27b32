#pragma once

#include "ui/glass_pane/config.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace mirolt::components {
class NoticeBanner;
}

namespace mirolt::views {

// Where a newer version is downloaded from.
QUrl DownloadPage();
// "Version 0.9.0 is available!"
QString UpdateNoticeText(const QString& version);
// The banner's button that opens the download page: "Get version 0.9.0" (not "Download", which
// names a collection source elsewhere in the window).
QString UpdateActionText(const QString& version);

// The newer version the update check found, kept for the window's banner and the about page,
// which may be built after the check has answered. UI thread.
class AvailableUpdate : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Stores the version (shown as DisplayText shows record text) and announces it.
  void Announce(const QString& version);
  // Empty until a newer version was found.
  const QString& Version() const { return m_version; }

 signals:
  void Announced(const QString& version);

 private:
  QString m_version;
};

// A banner for the band below the window's content that stays until dismissed once `update`
// announces a version, with a button that opens the download page.
components::NoticeBanner* NewUpdateBanner(glass::GlassPaneConfigPtr gpc, AvailableUpdate* update);

}  // namespace mirolt::views
