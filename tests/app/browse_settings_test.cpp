/*
 * Checks the way between the browse settings in the configuration file, which are plain words, and
 * the typed choices the browsing model holds. ChoicesFromSettings and SettingsFromChoices convert
 * in each direction, and RememberBrowseChoices ties a model to a configuration so that choices
 * reach the file and come back on the next run. The first test covers the conversions alone; the
 * second goes through a real file in a temporary folder.
 */
#include "app/browse_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mirolt::app {
namespace {

using collection::AlbumOrder;
using collection::ArtistOrder;
using collection::DRBand;

TEST(BrowseSettings, FileWordsBecomeChoicesAndBack) {
  struct Case {
    const char* what;
    config::BrowseSettings settings;
    collection::BrowseChoices choices;
    config::BrowseSettings writtenBack;
  };
  // What is written back can differ from what was read, because it is put in a fixed order: bands
  // from lowest to highest and sources alphabetically, so "VINYL", "CD" returns as "CD", "VINYL".
  // "low" and "compressed" name the same band and merge into one. An empty source is dropped, and
  // an empty album order becomes "year".
  const Case cases[] = {
      {"defaults", {}, {}, {}},
      {"every choice",
       {"dr-low", "title", {"very-dynamic", "moderate"}, {"SACD", "CD"}},
       {ArtistOrder::LowestDR, AlbumOrder::Title, {{DRBand::Moderate, DRBand::VeryDynamic}, {"CD", "SACD"}}},
       {"dr-low", "title", {"moderate", "very-dynamic"}, {"CD", "SACD"}}},
      // A source the viewer has no name for is kept as written.
      {"a source the viewer does not know",
       {"name", "year", {}, {"VINYL", "CD"}},
       {ArtistOrder::Name, AlbumOrder::Newest, {{}, {"CD", "VINYL"}}},
       {"name", "year", {}, {"CD", "VINYL"}}},
      // The words of the earlier three chips are read into today's four bands.
      {"earlier words",
       {"name", "year", {"high", "low"}, {}},
       {ArtistOrder::Name, AlbumOrder::Newest, {{DRBand::Compressed, DRBand::VeryDynamic}, {}}},
       {"name", "year", {"compressed", "very-dynamic"}, {}}},
      {"earlier middle",
       {"name", "year", {"middle"}, {}},
       {ArtistOrder::Name, AlbumOrder::Newest, {{DRBand::Moderate, DRBand::Dynamic}, {}}},
       {"name", "year", {"moderate", "dynamic"}, {}}},
      {"earlier and today's words for one band", {"name", "year", {"low", "compressed"}, {}},
       {ArtistOrder::Name, AlbumOrder::Newest, {{DRBand::Compressed}, {}}}, {"name", "year", {"compressed"}, {}}},
      // Unknown words fall back to the defaults; repeats count once.
      {"unknown and repeated words",
       {"loudest", "", {"dynamic", "huge", "dynamic"}, {"", "CD", "CD"}},
       {ArtistOrder::Name, AlbumOrder::Newest, {{DRBand::Dynamic}, {"CD"}}},
       {"name", "year", {"dynamic"}, {"CD"}}},
  };
  for (const Case& c : cases) {
    const collection::BrowseChoices choices = ChoicesFromSettings(c.settings);
    EXPECT_EQ(choices, c.choices) << c.what;
    EXPECT_EQ(SettingsFromChoices(choices), c.writtenBack) << c.what;
  }
}

TEST(BrowseSettings, ChangedChoicesAreSavedAndDefaultsLeaveNoTable) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("config.toml")).toStdString();
  // No file exists at this path yet, so loading has to give a usable configuration anyway.
  config::Configuration cfg = config::Load(path).Config;
  collection::BrowseModel model;
  const core::Subscription saving = RememberBrowseChoices(model, cfg);
  // Opens the file afresh on each call, so the checks below rely on Set having written it before
  // returning.
  auto fileText = [&] {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };

  model.Set({ArtistOrder::AlbumCount, AlbumOrder::Newest, {{DRBand::VeryDynamic}, {}}});
  EXPECT_NE(fileText().find("[Browse]\n  ArtistOrder = \"albums\"\n  AlbumOrder = \"year\"\n  DRBands = [\"very-dynamic\"]\n"
                            "  Sources = []\n"),
            std::string::npos);
  model.Set({});
  EXPECT_EQ(fileText().find("[Browse]"), std::string::npos);

  // A new run starts from what was saved.
  model.Set({ArtistOrder::HighestDR, AlbumOrder::Title, {}});
  config::Configuration again = config::Load(path).Config;
  collection::BrowseModel next;
  // Nothing calls Set on this second model, so the equality below holds only if
  // RememberBrowseChoices also puts the loaded settings into the model it is given.
  const core::Subscription savingAgain = RememberBrowseChoices(next, again);
  EXPECT_EQ(next.Get(), model.Get());
}

}  // namespace
}  // namespace mirolt::app
