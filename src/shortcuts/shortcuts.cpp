#include "shortcuts/shortcuts.h"

#include "core/log.h"
#include "importer/collection_tasks.h"

#include <QKeySequence>
#include <QShortcut>

namespace mirolt::shortcuts {

bool RefreshCollection(config::Configuration& cfg,
                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                       const importer::DownloadOptions& options) {
  if (domain->GetCollectionState() == collection::CollectionStateIsLoading) return false;
  if (domain->GetRefreshNotice().phase == collection::RefreshNotice::Phase::Running) return false;
  if (cfg.Private.UserID.empty() || cfg.Workspace.Api.empty()) return false;

  core::Log("Refreshing collection from API");
  domain->SetRefreshNotice(collection::RefreshNotice::Running(domain->GetRefreshNotice().savedCopyDate));
  importer::RefreshFromApi(importer::SourceOf(cfg), domain, &cfg, options);
  return true;
}

void SetShortcuts(QWidget* window, config::Configuration* cfg,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  importer::DownloadOptions options) {
  // Control+R exactly: a sequence with Shift, Alt or Meta held is another sequence.
  auto* refresh = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), window);
  refresh->setContext(Qt::WindowShortcut);
  QObject::connect(refresh, &QShortcut::activated, window,
                   [cfg, domain, options] { RefreshCollection(*cfg, domain, options); });
}

}  // namespace mirolt::shortcuts
