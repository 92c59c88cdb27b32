#include "ui/views/albums_by_artist_view.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "ui/components/card.h"
#include "ui/components/display_text.h"
#include "ui/components/virtual_list.h"
#include "ui/layout/stack_layout.h"
#include "ui/views/album_row.h"
#include "ui/views/single_album_view.h"
#include "ui/views/browse_bar.h"
#include "ui/components/aero_button.h"
#include "ui/theme/icons.h"

#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace mirolt::views {
namespace {

using Albums = std::vector<api::AlbumPtr>;
using DomainPtr = std::shared_ptr<collection::AlbumCollectionDomain>;

// Fills `row` for `album`: at once with the cached cover, else with the placeholder and a task
// that decodes the cover and puts it in unless the row has been reused since.
void fillRow(AlbumRow* row, const api::AlbumPtr& album, const DomainPtr& domain,
             const std::function<void()>& onClick) {
  const std::optional<QImage> cached = domain->Art()->Get(album->ID);
  row->Show(album, new AlbumRowContent(*album, cached, onClick));
  if (cached) return;

  const QPointer<AlbumRow> guard(row);
  const AlbumRow::ShowCount shows = row->Shows();
  const uint64_t showNumber = row->ShowNumber();
  core::RunTask([domain, album, guard, shows, showNumber, edge = CoverDecodeEdge(row)] {
    // A row scrolled past before its task started needs no cover: the album it shows now has a
    // task of its own. Skipping here keeps a fast scroll from queueing a decode per album.
    if (shows->load() != showNumber) return;
    auto picture = domain->EnsureArt(*album, edge);
    if (!picture) return;
    core::RunOnUi([guard, picture = std::move(*picture), showNumber] {
      if (!guard || guard->ShowNumber() != showNumber) return;  // reused: the cover stays cached
      guard->Content()->Cover()->SetPicture(picture);
    });
  });
}

}  // namespace

components::VirtualList* detailedAlbumArtWrapper(const std::string& selectedArtist,
                                                 const DomainPtr& d,
                                                 std::function<void()> navigateToAlbum,
                                                 collection::AlbumOrder order,
                                                 const collection::AlbumFilter& filter) {
  auto albums = std::make_shared<Albums>();
  auto entry = d->Collection()->GetValue(selectedArtist);
  if (!entry || !*entry) {
    core::Logf("Cannot get albums by artist {}", "key not found");
  } else {
    // Sorted in the domain's own list, which other holders read under its lock; the filter
    // only narrows what this list shows.
    (*entry)->Sort([order](const api::AlbumPtr& a, const api::AlbumPtr& b) {
      return collection::AlbumBefore(order, *a, *b);
    });
    *albums = collection::BrowseAlbums((*entry)->Get(), order, filter);
  }

  const std::weak_ptr<collection::AlbumCollectionDomain> weakDomain = d;
  auto update = [albums, weakDomain, navigateToAlbum](int index, QWidget* widget) {
    auto domain = weakDomain.lock();
    if (!domain || index < 0 || index >= static_cast<int>(albums->size())) return;
    const api::AlbumPtr& album = (*albums)[static_cast<size_t>(index)];
    auto onClick = [weakDomain, id = album->ID, navigateToAlbum] {
      if (auto domain = weakDomain.lock()) domain->SetSelectedAlbumID(id);
      if (navigateToAlbum) navigateToAlbum();
    };
    fillRow(static_cast<AlbumRow*>(widget), album, domain, onClick);
  };
  return new components::VirtualList([albums] { return static_cast<int>(albums->size()); },
                                     [] { return new AlbumRow; }, std::move(update),
                                     kAlbumRowHeight);
}

AlbumsByArtistPage::AlbumsByArtistPage(glass::GlassPaneConfigPtr gpc, DomainPtr domain,
                                       std::function<void()> onBack, QWidget* parent,
                                       std::shared_ptr<collection::BrowseModel> browse)
    : QWidget(parent),
      m_gpc(std::move(gpc)),
      m_domain(std::move(domain)),
      m_onBack(std::move(onBack)),
      m_browse(browse ? std::move(browse) : std::make_shared<collection::BrowseModel>()),
      m_outer(layout::NewStack({})) {
  const QPointer<AlbumsByArtistPage> self(this);
  m_singleAlbumView = SingleAlbumView(m_gpc, m_domain, [self] {
    if (self) self->showOnly(self->m_outer);
  });
  auto* stack = new layout::StackLayout(this);
  stack->addWidget(m_outer);
  stack->addWidget(m_singleAlbumView);
  showOnly(m_outer);

  m_artistSelection = m_domain->AddSelectedArtistListener([this](const std::string& artist) { rebuild(artist); });
  // An album of the shown artist chosen elsewhere (the statistics page, another release of the
  // album) shows in place of the list, as a tapped row does.
  m_albumSelection = m_domain->AddSelectedAlbumIDListener([this](const std::string& id) {
    const auto album = m_domain->AlbumsByID()->GetValue(id);
    if (album && *album && (*album)->Artist == m_domain->GetSelectedArtist()) showOnly(m_singleAlbumView);
  });
  m_browseChoices = m_browse->AddListener([self](const collection::BrowseChoices&) {
    if (self && !self->m_artist.empty()) self->rebuild(self->m_artist);
  });
}

AlbumsByArtistPage* AlbumsByArtistView(glass::GlassPaneConfigPtr gpc, DomainPtr d,
                                       std::function<void()> onBack, QWidget* parent,
                                       std::shared_ptr<collection::BrowseModel> browse) {
  return new AlbumsByArtistPage(std::move(gpc), std::move(d), std::move(onBack), parent, std::move(browse));
}

bool AlbumsByArtistPage::ShowsAlbumList() const { return !m_outer->isHidden(); }

// The page swaps between the list and the album page by visibility, so the hidden one keeps its
// state: the list its scroll position, the album page its content.
void AlbumsByArtistPage::showOnly(QWidget* child) {
  m_outer->setVisible(child == m_outer);
  m_singleAlbumView->setVisible(child == m_singleAlbumView);
}

void AlbumsByArtistPage::rebuild(const std::string& artist) {
  core::Logf("Updating AlbumsByArtistView, selectedArtist:  {}", core::Escape(artist));
  auto entry = m_domain->Collection()->GetValue(artist);
  if (!entry || !*entry) return;

  m_artist = artist;
  const collection::BrowseChoices& choices = m_browse->Get();
  const QPointer<AlbumsByArtistPage> self(this);
  auto* list = detailedAlbumArtWrapper(
      artist, m_domain, [self] {
        if (self) self->showOnly(self->m_singleAlbumView);
      },
      choices.Albums, choices.Filter);
  const Albums albums = (*entry)->Get();
  const size_t total = albums.size();
  const auto shown = static_cast<size_t>(std::count_if(
      albums.begin(), albums.end(), [&](const api::AlbumPtr& album) { return choices.Filter.Passes(*album); }));
  const QString subtitle = QString::fromStdString(
      shown == total ? fmt::format("Viewing all {} albums by this artist", total)
                     : fmt::format("Viewing {} of {} albums by this artist", shown, total));
  auto* sort = components::NewAeroButtonWithIcon(SortButtonText(collection::OrderLabel(choices.Albums)),
                                                  theme::ThemeIcon(nullptr, theme::IconNameList), m_gpc,
                                                  [browse = std::weak_ptr(m_browse)] {
                                                    auto model = browse.lock();
                                                    if (!model) return;
                                                    collection::BrowseChoices next = model->Get();
                                                    next.Albums = NextOrder(next.Albums);
                                                    model->Set(next);
                                                  });
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(sort, 0, Qt::AlignRight);
  column->addWidget(list, 1);
  auto* card = components::NewCard(components::DisplayText(artist), subtitle, content, m_gpc,
                                   [onBack = m_onBack] {
                                     core::Log("AlbumsByArtistView: navigating back");
                                     if (onBack) onBack();
                                   });
  card->SetHeaderSelection(components::Selection::ByPointer);

  if (m_card) {
    m_card->hide();
    m_card->deleteLater();
  }
  // A sort button that had the keyboard hands it to the new one.
  const bool sortHadFocus = m_sort && m_sort->hasFocus();
  m_card = card;
  m_list = list;
  m_sort = sort;
  m_outer->layout()->addWidget(card);
  card->show();
  showOnly(m_outer);
  if (sortHadFocus) sort->setFocus(Qt::TabFocusReason);
}

}  // namespace mirolt::views
