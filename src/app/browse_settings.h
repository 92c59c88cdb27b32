#pragma once

#include "album_collection/browse_model.h"
#include "config/configuration.h"

namespace mirolt::app {

// The browse choices as the configuration file words them, and back. Words the program does not
// know are dropped (an order falls back to its default), so a hand-edited file cannot break
// browsing.
collection::BrowseChoices ChoicesFromSettings(const config::BrowseSettings& settings);
config::BrowseSettings SettingsFromChoices(const collection::BrowseChoices& choices);

// Starts `model` from the configuration's choices and saves the configuration whenever the
// choices change, while the returned subscription lives; a failed save is logged and the choices
// still hold for this run. UI thread.
[[nodiscard]] core::Subscription RememberBrowseChoices(collection::BrowseModel& model, config::Configuration& cfg);

}  // namespace mirolt::app
