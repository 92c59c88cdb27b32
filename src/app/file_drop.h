#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QMimeData;
class QWidget;

namespace mirolt::app {

// The collection file a drag carries, when the window takes it: exactly one local file whose
// name ends in ".mrlt" (any case). Several files, folders, remote addresses and other
// kinds of file are refused, so the cursor says so before anything is dropped.
std::optional<QString> DroppedCollectionFile(const QMimeData& data);

// Shows a collection file dropped anywhere on `window` for this session, as one named on the
// command line is: the configured collection stays the one the configuration names. A file that
// cannot be read or decoded leaves the collection on show and says why in a toast. Owned by
// `window`.
class CollectionFileDrop : public QObject {
 public:
  CollectionFileDrop(QWidget* window, std::shared_ptr<collection::AlbumCollectionDomain> domain,
                     config::Configuration* config);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  config::Configuration* m_config;
  bool m_dragAccepted = false;  // whether the drag in progress carries one collection file
};

}  // namespace mirolt::app
