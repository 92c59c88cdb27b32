#include "ui/sidebar/item_column.h"
#include "ui/sidebar/lazy_page.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/tabs_container.h"
#include "ui/sidebar/vertical_tabs.h"

#include "album_collection/album_collection_domain.h"
#include "ui/glass_pane/config.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirolt::sidebar {
namespace {

using collection::AlbumCollectionDomain;

// Stand-in pages: each records what the tests ask about them.
class StandInPage : public QWidget {
 public:
  explicit StandInPage(QString kind) : kind(std::move(kind)) {}
  QString kind;
};

// The artist page listens to the selected artist like the real one, and logs in which order it
// heard about an announcement.
class StandInArtistPage : public StandInPage {
 public:
  StandInArtistPage(const WindowSignature& s, std::function<void()> back, std::vector<std::string>* log)
      : StandInPage("artist"), back(std::move(back)) {
    selection = s.Domain->AddSelectedArtistListener([log](const std::string& name) { log->push_back("page:" + name); });
  }
  std::function<void()> back;
  core::Subscription selection;
};

struct Fixture {
  std::shared_ptr<AlbumCollectionDomain> domain =
      collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  WindowSignature s{domain, glass::EmptyGlassPaneConfig(), nullptr, nullptr};
  std::vector<std::string> log;
  int allArtistsBuilds = 0;
  int fixedPageBuilds = 0;
  StandInArtistPage* artistPage = nullptr;
  std::unique_ptr<TabsContainer> outer;
  core::Subscription afterSubscription;

  Fixture() {
    PageBuilders pages{
        [this](const WindowSignature&) {
          ++allArtistsBuilds;
          return new StandInPage("all");
        },
        [this](const WindowSignature&) {
          ++fixedPageBuilds;
          return new StandInPage("settings");
        },
        [this](const WindowSignature&) {
          ++fixedPageBuilds;
          return new StandInPage("about");
        },
        [this](const WindowSignature& sig, std::function<void()> back) {
          artistPage = new StandInArtistPage(sig, std::move(back), &log);
          return artistPage;
        }};
    outer.reset(NewTabsContainer(s, std::move(pages)));
    afterSubscription = domain->AddSelectedArtistListener([this](const std::string& name) { log.push_back("after:" + name); });
    outer->resize(1000, 700);
    outer->show();
    QApplication::processEvents();
  }

  void Load(const std::vector<std::string>& artists) {
    api::AlbumList list;
    int id = 0;
    for (const std::string& artist : artists) {
      auto album = std::make_shared<api::Album>();
      album->ID = std::to_string(++id);
      album->Artist = artist;
      album->Album = "Album " + album->ID;
      list.Albums.push_back(album);
    }
    list.TotalAlbums = static_cast<int64_t>(list.Albums.size());
    domain->UpdateCollection(&list);
    Settle();
  }

  static void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // The sidebar on show now.
  VerticalTabsController* Tabs() const {
    for (auto* tabs : outer->findChildren<VerticalTabsController*>()) {
      if (!tabs->isHidden()) return tabs;
    }
    return nullptr;
  }

  QStringList Labels() const {
    QStringList labels;
    for (int i = 0; i < Tabs()->ItemCount(); ++i) labels << Tabs()->ItemLabel(i);
    return labels;
  }

  QString ShownKind() const {
    QWidget* shown = Tabs()->ShownContent();
    if (auto* lazy = dynamic_cast<LazyPage*>(shown)) shown = lazy->Content();
    auto* page = dynamic_cast<StandInPage*>(shown);
    return page ? page->kind : QString();
  }

  void Tap(int index) const {
    SidebarItem* widget = Tabs()->ItemWidget(index);
    ASSERT_NE(widget, nullptr);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
};

TEST(TabsContainer, WithoutACollectionTheSidebarHoldsOnlyTheFixedItems) {
  Fixture f;
  ASSERT_NE(f.Tabs(), nullptr);
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Settings", "About"}));
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 0);
  EXPECT_EQ(f.ShownKind(), "all");
  EXPECT_EQ(f.Tabs()->ScrollRowOf(0), 0);
  EXPECT_EQ(f.Tabs()->ScrollRowOf(1), -1);  // pinned
  EXPECT_EQ(f.Tabs()->ScrollRowOf(2), -1);
  f.Load({});
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Settings", "About"}));
}

// Settings and About cost nothing until they are opened, are built once then, and a rebuilt
// sidebar (a loaded collection) again waits until they are opened.
TEST(TabsContainer, BuildsTheSettingsAndAboutPagesWhenFirstOpened) {
  Fixture f;
  EXPECT_EQ(f.fixedPageBuilds, 0);
  f.Tap(1);
  EXPECT_EQ(f.ShownKind(), "settings");
  EXPECT_EQ(f.fixedPageBuilds, 1);
  f.Tap(0);
  f.Tap(1);
  EXPECT_EQ(f.fixedPageBuilds, 1);
  f.Tap(2);
  EXPECT_EQ(f.ShownKind(), "about");
  EXPECT_EQ(f.fixedPageBuilds, 2);
  const QRect page = f.Tabs()->ShownContent()->rect();
  auto* lazy = dynamic_cast<LazyPage*>(f.Tabs()->ShownContent());
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(lazy->Content()->geometry(), page) << "the built page fills its place";

  f.Load({"Delta"});
  EXPECT_EQ(f.fixedPageBuilds, 2);
}

TEST(TabsContainer, ArtistsNamedLikeTheFixedItemsOrDifferingInCase) {
  Fixture f;
  // In the grid's order by name: letter case only breaks ties, capitals first.
  f.Load({"Settings", "abba", "All Artists", "About", "ABBA"});
  ASSERT_EQ(f.Labels(), (QStringList{"All Artists", "ABBA", "abba", "About", "All Artists", "Settings",
                                     "Settings", "About"}));

  struct Case {
    std::string announced;
    int index;
  } cases[] = {{"Settings", 5}, {"About", 3}, {"abba", 1}, {"ABBA", 1}, {"All Artists", 0}};
  for (const Case& c : cases) {
    f.log.clear();
    f.domain->SetSelectedArtist(c.announced);
    EXPECT_EQ(f.Tabs()->SelectedIndex(), c.index) << c.announced;
    // The artist page hears first, then the sidebar switches; later listeners come after both.
    EXPECT_EQ(f.log, (std::vector<std::string>{"page:" + c.announced, "after:" + c.announced}));
  }
  // A tile tap on an artist called "All Artists" finds the real item first: the page shows
  // the all-artists page, as the first match wins.
  EXPECT_EQ(f.ShownKind(), "all");

  f.domain->SetSelectedArtist("Settings");
  EXPECT_EQ(f.ShownKind(), "artist");
  // The artist page's back button returns to the real "All Artists" item.
  f.artistPage->back();
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 0);
  EXPECT_EQ(f.ShownKind(), "all");

  // Tapping the second of two names that differ in case ends on the tapped one.
  f.log.clear();
  f.Tap(2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"page:abba", "after:abba"}));
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 2);
  EXPECT_EQ(f.ShownKind(), "artist");
  EXPECT_EQ(f.domain->GetSelectedArtist(), "abba");

  // Fixed items announce nothing.
  f.log.clear();
  f.Tap(6);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.ShownKind(), "settings");
  f.Tap(7);
  EXPECT_EQ(f.ShownKind(), "about");
}

TEST(TabsContainer, ANewCollectionRebuildsTheSidebarEvenWithTheSameNumberOfArtists) {
  Fixture f;
  f.Load({"Alpha", "Beta"});
  const int builds = f.allArtistsBuilds;
  f.domain->SetSelectedArtist("Beta");
  ASSERT_EQ(f.ShownKind(), "artist");
  QPointer<VerticalTabsController> old = f.Tabs();
  QPointer<QWidget> oldAllArtists = old->ItemContent(0);

  f.Load({"Gamma", "Delta"});
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Delta", "Gamma", "Settings", "About"}));
  EXPECT_GT(f.allArtistsBuilds, builds);
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 0);
  EXPECT_EQ(f.Tabs()->Scroll()->ScrollOffset(), 0);
  // The old sidebar and its pages are gone; the one artist page lives on in the new one.
  EXPECT_TRUE(old.isNull());
  EXPECT_TRUE(oldAllArtists.isNull());
  EXPECT_EQ(f.Tabs()->ItemContent(1), f.artistPage);
  // An artist of the old collection is no longer listed: the announcement changes nothing.
  f.domain->SetSelectedArtist("Beta");
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 0);
  f.domain->SetSelectedArtist("gamma");
  EXPECT_EQ(f.Tabs()->SelectedIndex(), 2);
  EXPECT_EQ(f.ShownKind(), "artist");
}

TEST(TabsContainer, TheArtistPageSurvivesASidebarWithoutArtists) {
  Fixture f;
  f.Load({"Alpha"});
  f.domain->SetSelectedArtist("Alpha");
  QPointer<QWidget> artistPage = f.artistPage;
  f.Load({});
  ASSERT_FALSE(artistPage.isNull());
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Settings", "About"}));
  EXPECT_FALSE(artistPage->isVisible());
  f.Load({"Beta"});
  f.domain->SetSelectedArtist("Beta");
  EXPECT_EQ(f.Tabs()->ShownContent(), artistPage.data());
  EXPECT_TRUE(artistPage->isVisible());
}

TEST(TabsContainer, ListenersFallSilentOnceTheContainerIsGone) {
  Fixture f;
  f.Load({"Alpha"});
  f.outer.reset();
  f.Load({"Beta", "Gamma"});
  f.domain->SetSelectedArtist("Beta");
  EXPECT_EQ(f.log.back(), "after:Beta");
}

TEST(TabsContainer, ArrowKeysWalkTheArtistsAsTapsDo) {
  const std::vector<std::string> artists{"Alpha", "Beta"};
  Fixture tapped;
  tapped.Load(artists);
  tapped.Tap(1);
  tapped.Tap(2);

  Fixture keyed;
  keyed.Load(artists);
  keyed.outer->activateWindow();
  QApplication::processEvents();
  auto key = [](QWidget* target, int k) {
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
  };
  key(keyed.outer.get(), Qt::Key_Left);  // the keyboard is in use
  keyed.Tabs()->Scroll()->setFocus(Qt::TabFocusReason);
  key(QApplication::focusWidget(), Qt::Key_Down);
  key(QApplication::focusWidget(), Qt::Key_Down);

  EXPECT_EQ(keyed.log, tapped.log);
  EXPECT_EQ(keyed.Tabs()->SelectedIndex(), 2);
  EXPECT_EQ(keyed.ShownKind(), "artist");
  EXPECT_EQ(keyed.domain->GetSelectedArtist(), "Beta");
  EXPECT_TRUE(keyed.Tabs()->ItemWidget(2)->FocusRingShown());
}

TEST(TabsContainer, OpensARememberedPageAtOnceOrOnceTheCollectionListsIt) {
  {
    Fixture f;  // no collection yet: the fixed pages open at once
    EXPECT_EQ(f.outer->CurrentPage(), "All Artists");
    f.outer->OpenPage("Settings");
    EXPECT_EQ(f.outer->CurrentPage(), "Settings");
    EXPECT_EQ(f.ShownKind(), "settings");
    f.outer->OpenPage("No Such Page");
    EXPECT_EQ(f.outer->CurrentPage(), "Settings");
  }
  {
    Fixture f;  // an artist asked for while loading opens, announced, when the collection arrives
    f.outer->OpenPage("Beta");
    EXPECT_EQ(f.outer->CurrentPage(), "All Artists");
    f.Load({"Alpha", "Beta"});
    EXPECT_EQ(f.outer->CurrentPage(), "Beta");
    EXPECT_EQ(f.ShownKind(), "artist");
    EXPECT_EQ(f.domain->GetSelectedArtist(), "Beta");
  }
  {
    Fixture f;  // the user went elsewhere meanwhile: the remembered page does not pull them back
    f.outer->OpenPage("Beta");
    f.Tap(2);  // About
    f.Load({"Alpha", "Beta"});
    EXPECT_NE(f.outer->CurrentPage(), "Beta");
    EXPECT_EQ(f.domain->GetSelectedArtist(), "");
  }
  {
    Fixture f;  // an artist the loaded collection does not hold leaves the first page
    f.outer->OpenPage("Gone");
    f.Load({"Alpha"});
    EXPECT_EQ(f.outer->CurrentPage(), "All Artists");
    f.Load({"Alpha", "Gone"});  // asked once only
    EXPECT_EQ(f.outer->CurrentPage(), "All Artists");
  }
}

}  // namespace
}  // namespace mirolt::sidebar

namespace mirolt::sidebar {
namespace {

TEST(TabsContainer, TheArtistItemsFollowTheGridsOrderAndFilter) {
  Fixture f;
  f.Load({"Band 10", "Band 9", "abba", "Band 9"});
  // By name as people read it, numbers in natural order.
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "abba", "Band 9", "Band 10", "Settings", "About"}));
  f.domain->SetSelectedArtist("Band 9");
  QPointer<QWidget> allArtists = f.Tabs()->ItemContent(0);
  const int builds = f.allArtistsBuilds;

  f.s.Browse->Set({collection::ArtistOrder::AlbumCount, collection::AlbumOrder::Newest, {}});
  f.Settle();
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Band 9", "abba", "Band 10", "Settings", "About"}));
  // The all-artists page and the selection stay.
  EXPECT_EQ(f.Tabs()->ItemContent(0), allArtists.data());
  EXPECT_EQ(f.allArtistsBuilds, builds);
  EXPECT_EQ(f.Tabs()->ItemLabel(f.Tabs()->SelectedIndex()), "Band 9");

  // The loaded albums have no DR (0): the loud band keeps them all, the open band none.
  f.s.Browse->Set({collection::ArtistOrder::Name, collection::AlbumOrder::Newest, {{collection::DRBand::VeryDynamic}, {}}});
  f.Settle();
  EXPECT_EQ(f.Labels(), (QStringList{"All Artists", "Settings", "About"}));
  // The order of an artist's albums leaves the sidebar as it is.
  QPointer<VerticalTabsController> tabs = f.Tabs();
  f.s.Browse->Set({collection::ArtistOrder::Name, collection::AlbumOrder::Title, {{collection::DRBand::VeryDynamic}, {}}});
  f.Settle();
  EXPECT_EQ(f.Tabs(), tabs.data());
}

TEST(TabsContainer, ASearchRequestOpensTheAllArtistsPage) {
  Fixture f;
  f.Load({"Alpha"});
  f.domain->SetSelectedArtist("Alpha");
  ASSERT_EQ(f.ShownKind(), "artist");
  f.s.Browse->RequestSearch();
  EXPECT_EQ(f.ShownKind(), "all");
}

}  // namespace
}  // namespace mirolt::sidebar
