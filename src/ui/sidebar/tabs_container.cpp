#include "ui/sidebar/tabs_container.h"

#include "core/later_once.h"
#include "core/subscription.h"
#include "ui/layout/stack_layout.h"
#include "ui/sidebar/lazy_page.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/theme/icons.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace mirolt::sidebar {
namespace {

constexpr char kAllArtistsLabel[] = "All Artists";

}  // namespace

// What the listeners share. The container owns it, the domain's listeners only reach it weakly:
// every listener reads the current controller when it runs and does nothing once the container
// is gone.
struct TabsContainer::State {
  State(WindowSignature signature, PageBuilders builders) : s(std::move(signature)), pages(std::move(builders)) {}

  WindowSignature s;
  PageBuilders pages;
  QPointer<QWidget> outer;
  QPointer<VerticalTabsController> vtabs;
  QPointer<QWidget> artistAlbumsView;
  // An artist page asked for before the collection listed the artist, and the page shown then.
  QString pendingPage;
  QString shownWhenAsked;
  core::Subscription artistNames;
  core::Subscription artistSelection;
  core::Subscription browseChoices;
  core::Subscription searchRequests;
  QPointer<QWidget> allArtistsView;
  QPointer<QWidget> statisticsView;
  core::LaterOnce followChoices;
  collection::BrowseChoices shownChoices;  // the order and filter the artist items follow
};

namespace {

using TabsState = TabsContainer::State;

QString currentPage(const TabsState& state) {
  if (!state.vtabs || state.vtabs->SelectedIndex() < 0) return {};
  return state.vtabs->ItemLabel(state.vtabs->SelectedIndex());
}

// Opens `label` in the current sidebar; false when the collection does not list it (yet).
bool openPage(TabsState& state, const QString& label) {
  if (!state.vtabs) return false;
  const std::string name = label.toStdString();
  const std::vector<std::string> artists = state.s.Domain->Artists().Get();
  if (std::find(artists.begin(), artists.end(), name) != artists.end()) {
    state.s.Domain->SetSelectedArtist(name);  // the sidebar and the artist page follow
    return true;
  }
  return state.vtabs->SetSelected(label).has_value();
}

// The statistics page for the current filter, built when first opened; none without a builder.
QWidget* newStatisticsPage(const TabsState& state) {
  if (!state.pages.Statistics) return nullptr;
  return new LazyPage([build = state.pages.Statistics, s = state.s] { return build(s); });
}

// Items of the collection section: "All Artists", then one item per artist in the order of the
// domain's artist list, each opening the shared artist page and announcing its artist.
std::vector<TabItem> collectionSections(const WindowSignature& s, QWidget* allArtistsView,
                                        QWidget* statisticsView, QWidget* artistAlbumsView) {
  std::vector<TabItem> items{
      NewItem(kAllArtistsLabel, theme::ThemeIcon(nullptr, theme::IconNameInfo), allArtistsView)};
  if (statisticsView) {
    items.push_back(NewItem("Statistics", theme::ThemeIcon(nullptr, theme::IconNameList), statisticsView));
  }
  // The artists the grid shows, in its order.
  const std::shared_ptr<const collection::ArtistBrowse> shown = s.Browse->Shown(*s.Domain);
  const std::vector<std::string>& artists = shown->Artists;
  items.reserve(artists.size() + items.size());
  std::weak_ptr<collection::AlbumCollectionDomain> domain = s.Domain;
  for (const std::string& artist : artists) {
    items.push_back(NewArtistItem(QString::fromStdString(artist), nullptr, artistAlbumsView,
                                  [domain, artist] {
                                    if (auto d = domain.lock()) d->SetSelectedArtist(artist);
                                  }));
  }
  return items;
}

void rebuild(const std::shared_ptr<TabsState>& state) {
  const WindowSignature& s = state->s;
  state->shownChoices = s.Browse->Get();
  QWidget* allArtists = state->pages.AllArtists(s);
  state->allArtistsView = allArtists;
  // The settings and about pages are built when first opened: the first frame shows neither.
  auto* settings = new LazyPage([build = state->pages.Settings, s] { return build(s); });
  auto* about = new LazyPage([build = state->pages.About, s] { return build(s); });
  // The statistics are worked out when the page is first opened, not with every collection.
  state->statisticsView = newStatisticsPage(*state);
  std::vector<TabSection> sections{
      NewTabSection(NewHeaderItem("Your Collection"),
                    collectionSections(s, allArtists, state->statisticsView, state->artistAlbumsView)),
      NewPinnedTabSection(NewHeaderItem("Application"),
                          {NewItem("Settings", theme::ThemeIcon(nullptr, theme::IconNameSettings), settings),
                           NewItem("About", theme::ThemeIcon(nullptr, theme::IconNameInfo), about)}),
  };
  // The new sidebar replaces the old one in this same hand-over: hidden at once, the old pages
  // build nothing more for announcements still queued.
  // The artist page outlives every sidebar: take it back before the old one goes (a sidebar
  // without artists does not adopt it).
  state->artistAlbumsView->hide();
  state->artistAlbumsView->setParent(state->outer);
  auto* next = NewVerticalTabs(std::move(sections), s.GlasPaneConfig->WithNoCornerRadius());
  // The old sidebar goes with its pages once the current callback, which may belong to one of
  // them, has returned; their domain subscriptions go with them.
  if (state->vtabs) {
    state->vtabs->hide();
    state->vtabs->deleteLater();
  }
  const QString shownBefore = currentPage(*state);
  state->vtabs = next;
  state->outer->layout()->addWidget(next);
  state->outer->update();
  // A page asked for before the first sidebar, or while the collection was loading, opens as
  // soon as the sidebar lists it, unless the user went elsewhere meanwhile.
  if (!state->pendingPage.isEmpty()) {
    const bool stayed = shownBefore == state->shownWhenAsked;
    if (!stayed || openPage(*state, state->pendingPage) || s.Domain->Artists().Length() > 0) {
      state->pendingPage.clear();
    }
  }
}

// A new order of the artists, or a filter that shows others: the same sidebar lists the artists
// the grid shows now, keeping its pages, its selection and the focus. The statistics follow the
// filter: a new one gets a new statistics page, worked out when it is opened.
void refill(const std::shared_ptr<TabsState>& state) {
  const WindowSignature& s = state->s;
  const bool newFilter = !(s.Browse->Get().Filter == state->shownChoices.Filter);
  state->shownChoices = s.Browse->Get();
  if (newFilter) state->statisticsView = newStatisticsPage(*state);
  state->vtabs->SetScrollingItems(
      collectionSections(s, state->allArtistsView, state->statisticsView, state->artistAlbumsView));
}

}  // namespace

TabsContainer::TabsContainer(std::shared_ptr<State> state) : m_state(std::move(state)) {
  new layout::StackLayout(this);
}

QString TabsContainer::CurrentPage() const { return currentPage(*m_state); }

void TabsContainer::OpenPage(const QString& label) {
  if (openPage(*m_state, label)) return;
  // Not listed now: no sidebar yet, or an artist of a collection still loading.
  if (!m_state->vtabs || m_state->s.Domain->Artists().Length() == 0) {
    m_state->pendingPage = label;
    m_state->shownWhenAsked = CurrentPage();
  }
}

TabsContainer* NewTabsContainer(const WindowSignature& s, PageBuilders pages) {
  auto state = std::make_shared<TabsState>(s, std::move(pages));
  auto* container = new TabsContainer(state);
  state->outer = container;

  std::weak_ptr<TabsState> weak = state;
  state->artistAlbumsView = state->pages.AlbumsByArtist(s, [weak] {
    auto st = weak.lock();
    if (st && st->vtabs) (void)st->vtabs->SetSelected(kAllArtistsLabel);
  });
  // Until a sidebar adopts it, the artist page belongs to the container.
  state->artistAlbumsView->hide();
  state->artistAlbumsView->setParent(state->outer);

  // The state owns its subscriptions. The list's calls are queued and may run after the state is
  // gone, so the listeners reach it weakly.
  state->artistNames = s.Domain->Artists().AddListener([weak] {
    if (auto st = weak.lock()) rebuild(st);
  });
  // A new order of the artists, or a filter that shows others, refills the sidebar (a sidebar
  // not built yet is built); the order of an artist's albums does not concern it.
  // The grid answers the click in its own turn; the sidebar follows in the next, once however
  // many choices came meanwhile.
  state->followChoices = core::LaterOnce([weak] {
    auto st = weak.lock();
    if (!st) return;
    const collection::BrowseChoices& choices = st->s.Browse->Get();
    if (choices.Artists == st->shownChoices.Artists && choices.Filter == st->shownChoices.Filter) return;
    if (st->vtabs && st->allArtistsView) {
      refill(st);
    } else {
      rebuild(st);
    }
  });
  state->browseChoices = s.Browse->AddListener([weak](const collection::BrowseChoices&) {
    if (auto st = weak.lock()) st->followChoices.Ask();
  });
  // A search asked for from anywhere opens the page that holds the search field.
  state->searchRequests = s.Browse->AddSearchRequestListener([weak] {
    auto st = weak.lock();
    if (st && st->vtabs) (void)st->vtabs->SetSelected(kAllArtistsLabel);
  });
  state->artistSelection = s.Domain->AddSelectedArtistListener([weak](const std::string& name) {
    // An artist the current sidebar does not list is ignored.
    auto st = weak.lock();
    if (st && st->vtabs) (void)st->vtabs->SetSelected(QString::fromStdString(name));
  });
  return container;
}

}  // namespace mirolt::sidebar
