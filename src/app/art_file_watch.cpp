/*
 * Connects the domain's notice of a changed file to a question box on the window and, on Reload,
 * to a background decode into the same domain. The listener is tied to the window's lifetime and
 * holds the domain only weakly; it keeps a plain reference to the configuration, which must
 * therefore outlive it.
 */
#include "app/art_file_watch.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/subscription_owner.h"
#include "importer/collection_tasks.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace mirolt::app {

void WatchArtFile(QWidget* window, config::Configuration& cfg,
                  const std::shared_ptr<collection::AlbumCollectionDomain>& domain) {
  const QPointer<QWidget> guard(window);
  const std::weak_ptr<collection::AlbumCollectionDomain> weakDomain = domain;
  core::TieToLifetime(window, domain->AddArtFileChangedListener([guard, weakDomain, &cfg] {
    if (!guard) return;
    core::Log("WARN: the collection file changed on disk; its covers cannot be read until it is reloaded");
    auto* question = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kArtFileChangedTitle),
                                     QString::fromUtf8(kArtFileChangedText), QMessageBox::NoButton, guard);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* reload = question->addButton(QStringLiteral("Reload"), QMessageBox::AcceptRole);
    question->addButton(QStringLiteral("Not now"), QMessageBox::RejectRole);
    QObject::connect(reload, &QPushButton::clicked, guard, [weakDomain, &cfg] {
      auto domain = weakDomain.lock();
      // The box does not block, so by the time of the click the domain may be gone or the path
      // empty.
      if (!domain || cfg.ShownFilePath().empty()) return;
      domain->SetCollectionState(collection::CollectionStateIsLoading);
      // The path is copied before the task starts, so the task does not read the configuration;
      // the failure state is set through RunOnUi.
      core::RunBlocking([path = cfg.ShownFilePath(), domain] { importer::DecodeIntoDomain(path, domain); },
                    [domain] {
                      core::RunOnUi([domain] { domain->SetCollectionState(collection::CollectionStateInvalidFile); });
                    });
    });
    question->open();
  }));
}

}  // namespace mirolt::app
