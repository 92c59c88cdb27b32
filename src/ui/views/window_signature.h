#pragma once

#include "album_collection/album_collection_domain.h"
#include "album_collection/browse_model.h"
#include "config/configuration.h"
#include "ui/glass_pane/config.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace mirolt::views {
struct SettingsCarry;
}

namespace mirolt {

// What the sidebar and every page builder receive: the one collection domain, the shared glass
// configuration, the one configuration record, the main window and the browse choices (order,
// filter, search) that the grid, the sidebar and the artist page follow. Built with the window's
// content (again for each look shown live); the configuration and domain are touched on the UI
// thread only.
struct WindowSignature {
  std::shared_ptr<collection::AlbumCollectionDomain> Domain;
  glass::GlassPaneConfigPtr GlasPaneConfig;
  config::Configuration* Config = nullptr;
  QPointer<QWidget> AppWindow;
  // Shows an appearance on the running window at once (theme variant, background, glass); the
  // scale waits for a restart. Empty where there is no window to change (tests of single pages).
  std::function<void(const config::AppearanceSettings&)> ApplyLook;
  // Starts the program again as it was started, once the window has closed.
  std::function<void()> Restart;
  std::shared_ptr<collection::BrowseModel> Browse = std::make_shared<collection::BrowseModel>();
  // The look the window shows, which the settings page may have changed without saving, with
  // the scale the page last held (the window keeps the scale of its start); the settings page
  // starts from it. Empty where the window shows the saved look only.
  std::shared_ptr<const config::AppearanceSettings> ShownLook;
  // What the settings page this one replaces handed on; the next settings page built takes it.
  std::shared_ptr<views::SettingsCarry> Carry;
};

}  // namespace mirolt
