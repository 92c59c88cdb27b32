#pragma once

#include "album-collection/album_collection_domain.h"
#include "config/configuration.h"
#include "importer/api-importer.h"

#include <QWidget>

#include <memory>

namespace mirolt::shortcuts {

// Registers Control+R on the main window: it downloads the collection again and reloads it
// into the pages, without a restart.
void SetShortcuts(QWidget* window, config::Configuration* cfg,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  importer::DownloadOptions options = {});

// What Control+R does, on the UI thread. Ignored while a load runs or without a collection key
// or API URL; otherwise announces the loading state and starts the refresh task. Returns whether
// a refresh started.
bool RefreshCollection(const config::Configuration& cfg,
                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                       const importer::DownloadOptions& options = {});

}  // namespace mirolt::shortcuts
