#pragma once

#include "album_collection/album_collection_domain.h"
#include "app/background_preparation.h"
#include "config/configuration.h"
#include "ui/sidebar/tabs_container.h"

#include <QMainWindow>

#include <memory>

namespace mirolt::views {
class AvailableUpdate;
}

namespace mirolt::app {

class LiveLook;

// The one window's content: the background photograph and, over it, the sidebar with every page
// inside a paddingless border. Builds the shared glass configuration over the photograph's
// blurred form and registers the window's keys. The photograph's forms come from `background`
// when the caller started their preparation earlier, or else from one started here; either way
// the widgets are built while they are made, and the first paint waits for them. Returns the live
// look, which builds the content again for every look the settings page shows and knows the page
// tree on show, and where the update check's answer goes (the window's update banner and the
// about page follow it).
struct WindowContent {
  LiveLook* Look;
  views::AvailableUpdate* Update;
};
WindowContent BuildWindowContent(QMainWindow& window, config::Configuration& cfg,
                                 const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                                 std::shared_ptr<BackgroundPreparation> background = nullptr);

// The preparation of the configured photograph, or null when the configuration has none.
std::shared_ptr<BackgroundPreparation> PrepareBackground(const config::Configuration& cfg);

// Runs once the event loop has started: launches the start-up import and the update check, whose
// newer version is announced through `update`.
void OnStarted(config::Configuration& cfg,
               const std::shared_ptr<collection::AlbumCollectionDomain>& domain, views::AvailableUpdate* update);

}  // namespace mirolt::app
