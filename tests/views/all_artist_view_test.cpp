#include "ui/views/all_artist_view.h"

#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/collection_key_form.h"
#include "views/all_artists_fixtures.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using collection::CollectionState;
using namespace artiststest;

components::AeroButton* buttonLabelled(QWidget* body, const QString& text) {
  for (auto* button : body->findChildren<components::AeroButton*>()) {
    if (button->Text() == text) return button;
  }
  return nullptr;
}

TEST(AllArtistsView, ShowsTheBodyOfEachAnnouncedState) {
  const QString importFile = QStringLiteral("Import from file");
  const QString connect = QStringLiteral("Connect to Mirolt");
  struct Case {
    CollectionState state;
    QStringList texts;  // drawn in the body, in this order
    bool keyEntry;
    bool grid;
  };
  const Case cases[] = {
      {collection::CollectionStateIsLoading, {"Loading", ".", ".", "."}, false, false},
      {collection::CollectionStateUnloaded, {"No collection loaded.", importFile, connect}, false, false},
      {collection::CollectionStateInvalidFile,
       {"Can't read file!", "Ensure the file type is correct, or connect directly to " + ServiceWebDomain(),
        importFile, connect},
       false,
       false},
      {collection::CollectionStateEnterKey,
       {"Enter your collection key",
        "Find your key by going to 'My Collection', and clicking on 'Your Key' on " + ServiceWebDomain() + ".", "",
        "Back", "Connect"},
       true,
       false},
      // The browse bar over the grid: the sort button and the count of an empty collection.
      {collection::CollectionStateLoaded, {"Sort: Name", "0 albums"}, false, true},
      {static_cast<CollectionState>(7), {"Sort: Name", "0 albums"}, false, true},
  };

  PageWorld world(collection::CollectionStateUnloaded);
  auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
  world.glass.Place(page);
  EXPECT_EQ(page->PageCard()->Title(), "All Artists");
  EXPECT_EQ(page->PageCard()->Subtitle(), "An overview of all artists in your collection");

  for (const Case& c : cases) {
    world.domain->SetCollectionState(c.state);
    Settle(20);
    QWidget* body = page->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(TextsIn(body), c.texts) << c.state;
    EXPECT_EQ(body->findChild<CollectionKeyForm*>() != nullptr, c.keyEntry) << c.state;
    auto* scroll = body->findChild<QScrollArea*>();
    EXPECT_EQ(scroll != nullptr && dynamic_cast<ArtistTileGrid*>(scroll->widget()) != nullptr, c.grid) << c.state;
    if (scroll) EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Whatever the body, it sits inside the card's content area.
    EXPECT_TRUE(page->PageCard()->rect().contains(body->geometry())) << c.state;
  }

  // A load that says which file it could not read, and why: the page says so too.
  world.domain->SetInvalidFile("notes.mrlt is not a collection export");
  Settle(20);
  EXPECT_EQ(TextsIn(page->Body()),
            (QStringList{"Can't read file!", "notes.mrlt is not a collection export",
                         "Ensure the file type is correct, or connect directly to " + ServiceWebDomain(), importFile,
                         connect}));
}

// A grid costs its art pass: several announcements before the page gets to them build one body,
// for the last state; a page that was shown and is hidden now builds nothing until shown again.
TEST(AllArtistsView, QuickAnnouncementsBuildOnceForTheLastStateAndNotWhileHidden) {
  api::AlbumList albums;
  albums.Albums = {MakeAlbum("1", "Ane Brun", "Spending Time", 2003)};
  PageWorld world(collection::CollectionStateIsLoading);
  auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
  world.glass.Place(page);
  Settle(20);

  // UpdateCollection announces loading, then loaded, from inside the domain; one more
  // announcement follows before the loop turns.
  ASSERT_TRUE(RunInEventLoop(
      [&] {
        world.domain->UpdateCollection(&albums);
        world.domain->SetCollectionState(collection::CollectionStateLoaded);
      },
      [&] { return page->Body()->findChild<ArtistTileGrid*>() != nullptr; }));
  QPointer<QWidget> gridBody = page->Body();
  Settle(50);
  EXPECT_EQ(page->Body(), gridBody.data()) << "built a second time";
  EXPECT_FALSE(TextsIn(page->Body()).contains("Loading"));

  page->hide();
  world.domain->SetCollectionState(collection::CollectionStateUnloaded);
  Settle(50);
  EXPECT_EQ(page->Body(), gridBody.data()) << "built while hidden";
  page->show();
  Settle(20);
  EXPECT_TRUE(TextsIn(page->Body()).contains("No collection loaded."));
}

TEST(AllArtistsView, ImportButtonsOpenThePickerOrTheKeyForm) {
  PageWorld world(collection::CollectionStateUnloaded);
  auto* page = static_cast<AllArtistsPage*>(AllArtistsView(world.signature));
  world.glass.Place(page);

  QWidget* unloadedBody = page->Body();
  auto* importFile = buttonLabelled(unloadedBody, QStringLiteral("Import from file"));
  ASSERT_NE(importFile, nullptr);
  auto pickerOpen = [&] {
    auto* dialog = world.glass.window->findChild<QFileDialog*>();
    return dialog != nullptr && dialog->isVisible();
  };
  ASSERT_TRUE(RunInEventLoop([&] { Tap(importFile); }, pickerOpen));
  // The body stays until the picker announces something.
  EXPECT_EQ(page->Body(), unloadedBody);
  world.glass.window->findChild<QFileDialog*>()->reject();
  Settle(20);

  auto* connect = buttonLabelled(unloadedBody, QStringLiteral("Connect to Mirolt"));
  ASSERT_NE(connect, nullptr);
  ASSERT_TRUE(RunInEventLoop([&] { Tap(connect); },
                             [&] { return page->Body()->findChild<CollectionKeyForm*>() != nullptr; }));
  EXPECT_EQ(world.domain->GetCollectionState(), collection::CollectionStateEnterKey);
}

TEST(AllArtistsView, DeletedPageIgnoresLaterAnnouncements) {
  PageWorld world(collection::CollectionStateIsLoading);
  QPointer<QWidget> page = AllArtistsView(world.signature);
  delete page;
  world.domain->SetCollectionState(collection::CollectionStateEnterKey);
  world.domain->SetCollectionState(collection::CollectionStateLoaded);
  Settle(20);
  EXPECT_TRUE(page.isNull());
}

}  // namespace
}  // namespace mirolt::views
