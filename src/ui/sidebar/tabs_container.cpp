#include "ui/sidebar/tabs_container.h"

#include "ui/layout/stack_layout.h"
#include "ui/sidebar/lazy_page.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/theme/icons.h"

#include <QLayout>
#include <QPointer>

namespace mirolt::sidebar {
namespace {

constexpr char kAllArtistsLabel[] = "All Artists";

// What the listeners share. The container owns it (through a holder object), the domain's
// listeners only reach it weakly: every listener reads the current controller when it runs and
// does nothing once the container is gone.
struct TabsState {
  WindowSignature s;
  PageBuilders pages;
  QPointer<QWidget> outer;
  QPointer<VerticalTabsController> vtabs;
  QPointer<QWidget> artistAlbumsView;
};

class StateHolder : public QObject {
 public:
  StateHolder(std::shared_ptr<TabsState> state, QObject* parent)
      : QObject(parent), m_state(std::move(state)) {}

 private:
  std::shared_ptr<TabsState> m_state;
};

// Items of the collection section: "All Artists", then one item per artist in the order of the
// domain's artist list, each opening the shared artist page and announcing its artist.
std::vector<TabItem> collectionSections(const WindowSignature& s, QWidget* allArtistsView,
                                        QWidget* statisticsView, QWidget* artistAlbumsView) {
  std::vector<TabItem> items{
      NewItem(kAllArtistsLabel, theme::ThemeIcon(nullptr, theme::IconNameInfo), allArtistsView)};
  if (statisticsView) {
    items.push_back(NewItem("Statistics", theme::ThemeIcon(nullptr, theme::IconNameList), statisticsView));
  }
  const std::vector<std::string> artists = s.Domain->Artists().Get();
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
  QWidget* allArtists = state->pages.AllArtists(s);
  // The settings and about pages are built when first opened: the first frame shows neither.
  auto* settings = new LazyPage([build = state->pages.Settings, s] { return build(s); });
  auto* about = new LazyPage([build = state->pages.About, s] { return build(s); });
  // The statistics are worked out when the page is first opened, not with every collection.
  QWidget* statistics = nullptr;
  if (state->pages.Statistics) statistics = new LazyPage([build = state->pages.Statistics, s] { return build(s); });
  std::vector<TabSection> sections{
      NewTabSection(NewHeaderItem("Your Collection"),
                    collectionSections(s, allArtists, statistics, state->artistAlbumsView)),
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
  // them, has returned; their domain listeners are guarded and fall silent.
  if (state->vtabs) {
    state->vtabs->hide();
    state->vtabs->deleteLater();
  }
  state->vtabs = next;
  state->outer->layout()->addWidget(next);
  state->outer->update();
}

}  // namespace

QWidget* NewTabsContainer(const WindowSignature& s, PageBuilders pages) {
  auto state = std::make_shared<TabsState>(TabsState{s, std::move(pages), {}, {}, {}});
  state->outer = layout::NewStack({});
  new StateHolder(state, state->outer);

  std::weak_ptr<TabsState> weak = state;
  state->artistAlbumsView = state->pages.AlbumsByArtist(s, [weak] {
    auto st = weak.lock();
    if (st && st->vtabs) (void)st->vtabs->SetSelected(kAllArtistsLabel);
  });
  // Until a sidebar adopts it, the artist page belongs to the container.
  state->artistAlbumsView->hide();
  state->artistAlbumsView->setParent(state->outer);

  // The domain keeps its listeners for its whole life; they reach the state only weakly.
  s.Domain->Artists().AddListener([weak] {
    if (auto st = weak.lock()) rebuild(st);
  });
  s.Domain->AddSelectedArtistListener([weak](const std::string& name) {
    // An artist the current sidebar does not list is ignored.
    auto st = weak.lock();
    if (st && st->vtabs) (void)st->vtabs->SetSelected(QString::fromStdString(name));
  });
  return state->outer;
}

}  // namespace mirolt::sidebar
