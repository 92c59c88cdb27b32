#include "ui/views/albums_by_artist_view.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "ui/components/card.h"
#include "ui/components/display_text.h"
#include "ui/components/virtual_list.h"
#include "ui/layout/stack_layout.h"
#include "ui/views/album_cover.h"
#include "ui/views/album_row.h"
#include "ui/views/single_album_view.h"
#include "ui/views/sort_menu.h"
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
  row->Show(album, cached, onClick);
  if (cached) return;

  const QPointer<AlbumRow> guard(row);
  const AlbumRow::ShowCount shows = row->Shows();
  const uint64_t showNumber = row->ShowNumber();
  core::RunOnPool([domain, album, guard, shows, showNumber, edge = CoverDecodeEdge(row)] {
    // A row scrolled past before its task started needs no cover: the album it shows now has a
    // task of its own. Skipping here keeps a fast scroll from queueing a decode per album.
    if (shows->load() != showNumber) return;
    auto picture = domain->EnsureArt(*album, edge);
    core::RunOnUi([guard, album, picture = std::move(picture), showNumber] {
      if (!guard || guard->ShowNumber() != showNumber) return;  // reused: the cover stays cached
      AlbumCover* cover = guard->Content()->Cover();
      if (picture) {
        cover->SetPicture(*picture);
      } else {
        cover->ShowMonogram(AlbumInitials(*album));
      }
    });
  });
}

// The artist's albums that pass `filter`, in `order`. They are sorted in the domain's own list,
// which other holders read under its lock; the filter only narrows what the page shows.
Albums albumsOf(const std::string& artist, const DomainPtr& domain, collection::AlbumOrder order,
                const collection::AlbumFilter& filter) {
  auto entry = domain->Collection()->GetValue(artist);
  if (!entry || !*entry) return {};
  (*entry)->Sort([order](const api::AlbumPtr& a, const api::AlbumPtr& b) { return collection::AlbumBefore(order, *a, *b); });
  return collection::BrowseAlbums((*entry)->Get(), order, filter);
}

}  // namespace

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

void AlbumsByArtistPage::buildCard() {
  const std::weak_ptr<collection::AlbumCollectionDomain> weakDomain = m_domain;
  const QPointer<AlbumsByArtistPage> self(this);
  auto update = [albums = m_albums, weakDomain, self](int index, QWidget* widget) {
    auto domain = weakDomain.lock();
    if (!domain || index < 0 || index >= static_cast<int>(albums->size())) return;
    const api::AlbumPtr& album = (*albums)[static_cast<size_t>(index)];
    auto onClick = [weakDomain, id = album->ID, self] {
      if (auto domain = weakDomain.lock()) domain->SetSelectedAlbumID(id);
      if (self) self->showOnly(self->m_singleAlbumView);
    };
    fillRow(static_cast<AlbumRow*>(widget), album, domain, onClick);
  };
  m_list = new components::VirtualList([albums = m_albums] { return static_cast<int>(albums->size()); },
                                       [] { return new AlbumRow; }, std::move(update), kAlbumRowHeight);
  m_list->setAccessibleName(QStringLiteral("Albums"));
  m_sort = NewBrowseSortButton(m_gpc, m_browse, collection::kAlbumOrders, &collection::BrowseChoices::Albums);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_sort, 0, Qt::AlignRight);
  column->addWidget(m_list, 1);
  m_card = components::NewCard(QString(), QString(), content, m_gpc, [onBack = m_onBack] {
    core::Log("AlbumsByArtistView: navigating back");
    if (onBack) onBack();
  });
  m_card->SetHeaderSelection(components::Selection::ByPointer);
  m_outer->layout()->addWidget(m_card);
}

void AlbumsByArtistPage::rebuild(const std::string& artist) {
  core::Logf("Updating AlbumsByArtistView, selectedArtist:  {}", core::Escape(artist));
  auto entry = m_domain->Collection()->GetValue(artist);
  if (!entry || !*entry) return;

  m_artist = artist;
  const collection::BrowseChoices& choices = m_browse->Get();
  *m_albums = albumsOf(artist, m_domain, choices.Albums, choices.Filter);
  const size_t total = (*entry)->Size();
  const size_t shown = m_albums->size();
  const QString subtitle = QString::fromStdString(
      shown == 1 && total == 1 ? std::string("Viewing the only album by this artist")
      : shown == total ? fmt::format("Viewing all {} albums by this artist", total)
                       : fmt::format("Viewing {} of {} albums by this artist", shown, total));
  // The card, its sort button and its list are made once and filled for every artist.
  if (!m_card) buildCard();
  m_card->SetHeader(components::DisplayText(artist), subtitle);
  m_sort->SetText(SortButtonText(QString::fromStdString(collection::OrderLabel(choices.Albums))));
  m_list->SetScrollOffset(0);
  m_list->Refresh();
  m_card->show();
  showOnly(m_outer);
}

}  // namespace mirolt::views
