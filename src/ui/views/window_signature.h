#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "ui/glass_pane/config.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace mirolt {

// What the sidebar and every page builder receive: the one collection domain, the shared glass
// configuration, the one configuration record and the main window. Built once at start-up and
// kept for the life of the window; the configuration and domain are touched on the UI thread only.
struct WindowSignature {
  std::shared_ptr<collection::AlbumCollectionDomain> Domain;
  glass::GlassPaneConfigPtr GlasPaneConfig;
  config::Configuration* Config = nullptr;
  QPointer<QWidget> AppWindow;
};

}  // namespace mirolt
