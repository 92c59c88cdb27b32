/*
 * Turns the domain's invalid-file reports into toasts, through a listener tied to the window's
 * lifetime.
 */
#include "app/bad_file_toast.h"

#include "core/subscription_owner.h"
#include "ui/components/toast.h"

#include <QPointer>

namespace mirolt::app {

void ToastBadFiles(QWidget* window, const std::shared_ptr<collection::AlbumCollectionDomain>& domain) {
  // Both captures are non-owning: the listener must not keep its own domain alive, and the guard
  // turns null once the window is destroyed.
  const QPointer<QWidget> guard(window);
  const std::weak_ptr<collection::AlbumCollectionDomain> weakDomain = domain;
  core::TieToLifetime(window, domain->AddCollectionStateListener([guard, weakDomain](collection::CollectionState state) {
    auto domain = weakDomain.lock();
    if (!guard || !domain || state != collection::CollectionStateInvalidFile) return;
    if (const std::string& reason = domain->InvalidFileReason(); !reason.empty()) {
      components::ShowToast(QString::fromStdString(reason), guard);
    }
  }));
}

}  // namespace mirolt::app
