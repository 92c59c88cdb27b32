#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"

#include <QMainWindow>

#include <memory>

namespace mirolt::app {

// The one window's content: the background photograph and, over it, the sidebar with every page
// inside a paddingless border. Builds the shared glass configuration from the photograph (the
// costly pre-blur, done once) and registers Control+R.
void BuildWindowContent(QMainWindow& window, config::Configuration& cfg,
                        const std::shared_ptr<collection::AlbumCollectionDomain>& domain);

// Runs once the event loop has started: launches the start-up import and the update check.
void OnStarted(config::Configuration& cfg,
               const std::shared_ptr<collection::AlbumCollectionDomain>& domain, QWidget* window);

}  // namespace mirolt::app
