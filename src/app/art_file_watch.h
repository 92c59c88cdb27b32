#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"

#include <QWidget>

#include <memory>

namespace mirolt::app {

// Title and text of the question asked when covers cannot be read because the collection's
// export file has changed on disk since it was loaded.
inline constexpr char kArtFileChangedTitle[] = "Collection file changed";
inline constexpr char kArtFileChangedText[] =
    "The collection file has changed on disk since it was loaded, so its covers cannot be shown. "
    "Reload the collection?";

// Registers with the domain: when a cover cannot be read because the export file changed, asks
// the user (without blocking the window) whether to reload, and on Reload decodes the configured
// file again in the background.
void WatchArtFile(QWidget* window, config::Configuration& cfg,
                  const std::shared_ptr<collection::AlbumCollectionDomain>& domain);

}  // namespace mirolt::app
