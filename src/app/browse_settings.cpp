/*
 * Translates browse choices between the model's types and the configuration's words, and keeps the
 * two in step. The saved words seed the model first; after that each reported change overwrites
 * the configuration's browse section and writes the file.
 */
#include "app/browse_settings.h"

#include "core/log.h"

namespace mirolt::app {

collection::BrowseChoices ChoicesFromSettings(const config::BrowseSettings& settings) {
  collection::BrowseChoices choices;
  choices.Artists = collection::ArtistOrderFromKey(settings.ArtistOrder).value_or(choices.Artists);
  choices.Albums = collection::AlbumOrderFromKey(settings.AlbumOrder).value_or(choices.Albums);
  // Words the earlier chips wrote are read into today's bands.
  for (const std::string& key : settings.DRBands) {
    for (collection::DRBand band : collection::DrBandsFromKey(key)) {
      // Toggling a band that is already chosen would remove it, so keys that repeat or share a
      // band need this check.
      if (!choices.Filter.HasBand(band)) choices.Filter = choices.Filter.WithBandToggled(band);
    }
  }
  for (const std::string& source : settings.Sources) {
    if (!source.empty() && !choices.Filter.HasSource(source)) {
      choices.Filter = choices.Filter.WithSourceToggled(source);
    }
  }
  return choices;
}

config::BrowseSettings SettingsFromChoices(const collection::BrowseChoices& choices) {
  config::BrowseSettings settings;
  settings.ArtistOrder = collection::OrderKey(choices.Artists);
  settings.AlbumOrder = collection::OrderKey(choices.Albums);
  for (collection::DRBand band : choices.Filter.Bands) settings.DRBands.emplace_back(collection::DrBandFor(band).Key);
  settings.Sources = choices.Filter.Sources;
  return settings;
}

core::Subscription RememberBrowseChoices(collection::BrowseModel& model, config::Configuration& cfg) {
  // Set before the listener is added, so restoring the choices does not itself save the file.
  model.Set(ChoicesFromSettings(cfg.Browse));
  // The configuration is captured by reference and must outlive the returned subscription.
  return model.AddListener([&cfg](const collection::BrowseChoices& choices) {
    cfg.Browse = SettingsFromChoices(choices);
    if (auto saved = cfg.SaveToFile(); !saved) {
      core::Logf("WARN: cannot save the browse choices: {}", core::Escape(saved.error().text));
    }
  });
}

}  // namespace mirolt::app
