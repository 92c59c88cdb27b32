#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "importer/api_importer.h"

#include <QWidget>

#include <memory>

namespace mirolt::shortcuts {

// Registers Control+R on the main window: it downloads the collection again and shows it,
// without a restart.
void SetShortcuts(QWidget* window, config::Configuration* cfg,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  importer::DownloadOptions options = {});

// What Control+R (and the notice's Retry) does, on the UI thread. Ignored while a load or a
// download runs, or without a collection key or API URL; otherwise sets the domain's notice to
// running and starts the refresh task. What is shown stays until a complete, checked download
// replaces it. Returns whether a refresh started.
bool RefreshCollection(config::Configuration& cfg,
                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                       const importer::DownloadOptions& options = {});

}  // namespace mirolt::shortcuts
