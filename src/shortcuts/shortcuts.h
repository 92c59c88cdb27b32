#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "importer/api_importer.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace mirolt::shortcuts {

// Registers the window's keys: Control+R downloads the collection again and shows it without a
// restart (or says in a toast why it cannot), Control+O opens a collection file, Control+W
// closes the window and Control+Q quits (both ask first about unsaved settings, through the
// window's close).
void SetShortcuts(QWidget* window, config::Configuration* cfg,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  importer::DownloadOptions options = {});

// What Control+R (and the notice's Retry) does, on the UI thread. Ignored while a load or a
// download runs, or without a collection key or API URL; otherwise sets the domain's notice to
// running and starts the refresh task. What is shown stays until a complete, checked download
// replaces it. Returns whether a refresh started.
// Why RefreshCollection cannot start with these settings, in words for the user; empty when
// a collection key and an API address are set.
QString RefreshBlockedReason(const config::Configuration& cfg);

bool RefreshCollection(config::Configuration& cfg,
                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                       const importer::DownloadOptions& options = {});

}  // namespace mirolt::shortcuts
