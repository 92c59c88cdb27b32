#include "shortcuts/shortcuts.h"

#include "core/log.h"
#include "importer/collection_tasks.h"
#include "ui/components/file_picker.h"
#include "ui/components/toast.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>

namespace mirolt::shortcuts {

QString RefreshBlockedReason(const config::Configuration& cfg) {
  if (cfg.Private.UserID.empty()) {
    return QStringLiteral("Can't refresh: no collection key is set. Enter yours under Settings, Collection.");
  }
  if (cfg.Workspace.Api.empty()) {
    return QStringLiteral("Can't refresh: no API address is set. Enter it under Settings, Networking.");
  }
  return QString();
}

bool RefreshCollection(config::Configuration& cfg,
                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                       const importer::DownloadOptions& options) {
  if (domain->GetCollectionState() == collection::CollectionStateIsLoading) return false;
  if (domain->GetRefreshNotice().phase == collection::RefreshNotice::Phase::Running) return false;
  if (!RefreshBlockedReason(cfg).isEmpty()) return false;

  core::Log("Refreshing collection from API");
  // With no collection shown (none loaded yet, or the last one unreadable) this is a first
  // download, and the notices say so.
  const bool shown = domain->GetCollectionState() == collection::CollectionStateLoaded;
  domain->SetRefreshNotice(shown ? collection::RefreshNotice::Running(domain->GetRefreshNotice().savedCopyDate)
                                 : collection::RefreshNotice::FirstDownloadRunning());
  importer::RefreshFromApi(importer::SourceOf(cfg), domain, &cfg, options);
  return true;
}

namespace {

void onKey(QWidget* window, QKeyCombination key, std::function<void()> action) {
  auto* shortcut = new QShortcut(QKeySequence(key), window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

}  // namespace

void SetShortcuts(QWidget* window, config::Configuration* cfg,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  importer::DownloadOptions options) {
  // Each key exactly: a sequence with Shift, Alt or Meta held is another sequence.
  onKey(window, Qt::CTRL | Qt::Key_R, [window, cfg, domain, options] {
    const QString blocked = RefreshBlockedReason(*cfg);
    if (!blocked.isEmpty()) return components::ShowToast(blocked, window);
    RefreshCollection(*cfg, domain, options);
  });
  onKey(window, Qt::CTRL | Qt::Key_O, [window, cfg, domain] { components::FilePicker(window, domain, cfg); });
  onKey(window, Qt::CTRL | Qt::Key_W, [window] { window->close(); });
  onKey(window, Qt::CTRL | Qt::Key_Q, [window] {
    // The window asks about unsaved settings as it closes; staying open cancels the quit.
    if (window->close()) QCoreApplication::quit();
  });
}

}  // namespace mirolt::shortcuts
