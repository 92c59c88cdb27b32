/*
 * Draws one page in five states under the dark and light variants and checks that the middle pixel
 * of each picture differs from the bare background. Each variant gets a fresh world and page, and
 * the states then follow one another on that same page. Saving the pictures is optional and does
 * not affect the checks.
 */
#include "ui/views/all_artist_view.h"

#include "components/advance_animations.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/theme/stock_widgets.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/collection_key_form.h"
#include "views/all_artists_fixtures.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using namespace artiststest;

// The page in every state over the "art" photograph, in both variants. With MIROLT_VIEW_SHOTS
// naming a folder, the pictures are saved there as all-artists-<state>-<variant>.png for a
// look by eye.
TEST(AllArtistsViewLook, EveryStateDrawsOnTheGlass) {
  const QString shots = qEnvironmentVariable("MIROLT_VIEW_SHOTS");
  if (!shots.isEmpty()) QDir().mkpath(shots);
  tools::SampleOptions options;
  options.artists = 40;
  options.albums = 60;
  options.coverSize = 200;
  // Made once outside the loop, so both variants draw the same collection.
  const api::AlbumList albums = tools::MakeSampleCollection(options);
  // Kept so that the theme in force before the test can be put back at the end.
  const theme::ThemePtr previous = theme::CurrentTheme();

  for (const char* variant : {"dark", "light"}) {
    // Installed before the world and page are built, so that both are constructed under this
    // variant.
    theme::InstallTheme(*qApp, QString::fromLatin1(variant));
    PageWorld world(collection::CollectionStateIsLoading);
    auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
    world.glass.Place(page);

    struct Shot {
      const char* name;
      std::function<void()> show;
    };
    // The order matters: each step starts from the state the previous one left. The first does
    // nothing because the world already starts in the loading state.
    const Shot states[] = {
        {"loading", [] {}},
        {"unloaded", [&] { world.domain->SetCollectionState(collection::CollectionStateUnloaded); }},
        {"invalid-file", [&] { world.domain->SetCollectionState(collection::CollectionStateInvalidFile); }},
        {"enter-key",
         [&] {
           world.domain->SetCollectionState(collection::CollectionStateEnterKey);
           page->Body()->findChild<CollectionKeyForm*>()->Entry()->setText(QStringLiteral("0f8fad5b-d9cb"));
         }},
        {"grid",
         [&] {
           world.domain->UpdateCollection(&albums);
           auto* grid = page->Body()->findChild<ArtistTileGrid*>();
           // Waits for both conditions, since a filled view alone could still have tiles in the
           // making. A timeout is recorded as a failure, but the run carries on.
           EXPECT_TRUE(core::WaitOnUiUntil([&] { return grid->ViewFilled() && !grid->MakingTiles(); }, 60000));
           test::AdvanceAnimations(*grid, static_cast<int>(kAlbumArtFadeIn.count()));
         }},
    };
    for (const Shot& shot : states) {
      shot.show();
      Settle(600);
      const QImage picture = world.glass.window->grab().toImage();
      // The card's glass and body cover the photograph: its middle is not the bare window.
      const QImage bare = world.glass.background->grab().toImage();
      const QPoint middle(picture.width() / 2, picture.height() / 2);
      EXPECT_NE(picture.pixel(middle), bare.pixel(middle)) << shot.name << " " << variant;
      if (!shots.isEmpty()) {
        // The three values are substituted in one pass, so a percent sign in the folder name is
        // not taken for a placeholder. The key form in the dark variant becomes
        // all-artists-enter-key-dark.png.
        picture.save(QStringLiteral("%1/all-artists-%2-%3.png").arg(shots, shot.name, variant));
      }
    }
  }
  // The theme and style sheet belong to the whole process, so both are reset for tests that run
  // later.
  theme::SetCurrentTheme(previous);
  qApp->setStyleSheet(QString());
}

}  // namespace
}  // namespace mirolt::views
