#include "ui/views/single_album_view.h"

#include "album_collection/dr_report.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/components/spacer.h"
#include "ui/components/text_label.h"
#include "ui/components/transparent_scroll.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/item_layout.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/views/album_information.h"
#include "ui/views/album_row.h"
#include "ui/views/dr_report_panel.h"
#include "ui/views/other_releases_card.h"

#include <QScrollArea>
#include <QScrollBar>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace mirolt::views {
namespace {

// The cover beside the track table while both fit, else above it; the cover keeps its size
// either way. The minimum width is the stacked one; whether they fit side by side depends on
// the width, so the minimum height does too, as with wrapping text.
class coverAndTracksLayout : public layout::ItemLayout {
 public:
  using ItemLayout::ItemLayout;

  void setGeometry(const QRect& rect) override {
    ItemLayout::setGeometry(rect);
    // Changing arrangement changes the height this needs.
    const bool stacked = m_items.size() == 2 && stacks(rect.width());
    if (stacked != m_stacked) {
      m_stacked = stacked;
      invalidate();
      if (parentWidget()) parentWidget()->updateGeometry();
    }
  }

  // Measured at the widget's current width, which may already differ from the last placement.
  QSize minimumSize() const override {
    return arrange(QRect(0, 0, parentWidget() ? parentWidget()->width() : 0, 0), Pass::Measure);
  }

 protected:
  // Always narrow enough to stack; the height is that of the arrangement at the width of `rect`.
  QSize arrange(const QRect& rect, Pass pass) const override {
    if (m_items.size() != 2) return {0, 0};
    const QSize cover = layout::MinSizeOf(m_items[0]);
    const QSize tracks = layout::MinSizeOf(m_items[1]);
    const int width = std::max(cover.width(), tracks.width());
    if (stacks(rect.width())) {
      place(pass, m_items[0], QRect(rect.topLeft(), cover));
      place(pass, m_items[1], QRect(rect.x(), rect.y() + cover.height(), rect.width(), tracks.height()));
      return {width, cover.height() + tracks.height()};
    }
    place(pass, m_items[0], QRect(rect.topLeft(), QSize(cover.width(), rect.height())));
    place(pass, m_items[1], QRect(rect.x() + cover.width(), rect.y(), rect.width() - cover.width(), rect.height()));
    return {width, std::max(cover.height(), tracks.height())};
  }

 private:
  bool stacks(int width) const {
    return width < layout::MinSizeOf(m_items[0]).width() + layout::MinSizeOf(m_items[1]).width();
  }

  bool m_stacked = false;
};

}  // namespace

std::vector<components::TrackRow> trackListing(const api::Album& album) {
  std::vector<int8_t> positions;
  for (const auto& track : album.Tracks) {
    if (track) positions.push_back(track->Position);
  }
  const auto seconds = collection::TrackSeconds(collection::ParseDrReport(album.DRLog), positions);
  std::vector<components::TrackRow> rows;
  rows.reserve(positions.size());
  for (const auto& track : album.Tracks) {
    if (!track) continue;
    const auto& duration = seconds[rows.size()];
    rows.push_back({track->Position, components::DisplayText(track->Name), track->DynamicRange, track->Peak,
                    track->Average,
                    duration ? QString::fromStdString(collection::FormatDuration(*duration)) : QString()});
  }
  return rows;
}

SingleAlbumPage::SingleAlbumPage(glass::GlassPaneConfigPtr gpc,
                                 std::shared_ptr<collection::AlbumCollectionDomain> domain,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_gpc(std::move(gpc)),
      m_domain(std::move(domain)),
      m_onBack(std::move(onBack)) {
  const QPointer<SingleAlbumPage> self(this);
  const auto back = [self] {
    if (self) self->goBack();
  };

  m_artContainer = new AlbumCover(bigAlbumArtSize);
  m_tracks = components::NewTrackTable({});
  auto* body = layout::NewContainer(new coverAndTracksLayout, {layout::NewVBox({layout::NewPadded({m_artContainer})}),
                                                               layout::NewPadded({m_tracks})});
  m_albumCard = components::NewCard(QString(), QString(), body, m_gpc, back);
  m_albumCard->SetHeaderSelection(components::Selection::ByPointer);
  components::AddCopyMenu(m_albumCard, [self] {
    if (!self || !self->m_album) return std::vector<components::CopyEntry>{};
    return std::vector<components::CopyEntry>{{QStringLiteral("Copy"), AlbumCopyText(*self->m_album)}};
  });
  m_infoTable = NewAlbumInformationTable();
  m_infoCard = components::NewCard(QStringLiteral("Album Information"), QString(), m_infoTable, m_gpc, nullptr);
  components::AddCopyMenu(m_infoCard, [self] {
    if (!self || !self->m_album) return std::vector<components::CopyEntry>{};
    return std::vector<components::CopyEntry>{{QStringLiteral("Copy as text"), AlbumInformationText(*self->m_album)}};
  });
  m_reportPanel = new DrReportPanel(std::string(), QString(), m_gpc);
  m_reportCard = components::NewCard(QStringLiteral("DR report"), QString(), m_reportPanel, m_gpc, nullptr);
  m_releasesCard = new OtherReleasesCard(m_domain, m_gpc);
  m_releasesGap = components::Spacer(kAlbumCardGap);

  auto* column = new QWidget;
  auto* box = new layout::BoxLayout(Qt::Vertical, column);
  box->addWidget(m_albumCard);
  box->addWidget(components::Spacer(kAlbumCardGap));
  box->addWidget(m_infoCard);
  box->addWidget(components::Spacer(kAlbumCardGap));
  box->addWidget(m_reportCard);
  box->addWidget(m_releasesGap);
  box->addWidget(m_releasesCard);
  // Sideways only when the page cannot get narrower than the window.
  m_scroll = components::NewTransparentScroll(column, Qt::ScrollBarAsNeeded);
  // The cards move inside the scroll area without being laid out again; their glass has to
  // follow the background on every step.
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    for (components::Card* card : {m_albumCard, m_infoCard, m_reportCard, static_cast<components::Card*>(m_releasesCard)}) {
      if (card->isVisible()) card->RefreshGlass();
    }
    updateStickyBack();
  });
  // Hidden until there is an album to show.
  m_scroll->hide();

  // Above the scrolled cards, in a row of its own, once the album card's back button has
  // scrolled away: the way back stays on screen without covering what it scrolled over.
  m_stickyBack = components::NewAeroButtonWithIcon(QString(), theme::ThemeIcon(this, theme::IconNameArrowBack), m_gpc,
                                                   back);
  m_stickyBack->setAccessibleName(QStringLiteral("Back"));
  m_stickyTitle = new components::TextLabel(QString());
  m_stickyTitle->SetWrap(components::TextLabel::Wrap::Elide);
  m_stickyTitle->SetBold(true);
  // The title beside the button, centred on its height.
  auto* titleColumn = new QWidget;
  auto* centred = new layout::BoxLayout(Qt::Vertical, titleColumn);
  centred->AddSpacer();
  centred->addWidget(m_stickyTitle);
  centred->AddSpacer();
  m_stickyBar = components::NewCard(
      QString(), QString(), layout::NewPadded({layout::NewBorder(nullptr, nullptr, m_stickyBack, nullptr, {titleColumn})}),
      m_gpc, nullptr);
  m_stickyBar->hide();
  auto* page = layout::NewBorder(m_stickyBar, nullptr, nullptr, nullptr, {m_scroll});
  auto* stack = new layout::StackLayout(this);
  stack->addWidget(page);

  m_albumSelection = m_domain->AddSelectedAlbumIDListener([this](const std::string& albumID) { fill(albumID); });
}

SingleAlbumPage* SingleAlbumView(glass::GlassPaneConfigPtr gpc,
                                 std::shared_ptr<collection::AlbumCollectionDomain> d,
                                 std::function<void()> onBack, QWidget* parent) {
  return new SingleAlbumPage(std::move(gpc), std::move(d), std::move(onBack), parent);
}

void SingleAlbumPage::fill(const std::string& albumID) {
  core::Logf("Updating SingleAlbumView, selectedAlbumID:  {}", core::Escape(albumID));
  auto found = m_domain->AlbumsByID()->GetValue(albumID);
  if (!found || !*found) return;
  m_album = *found;
  const api::Album& album = *m_album;

  m_albumCard->SetHeader(components::DisplayText(album.Album), AlbumSubtitle(album));
  m_stickyTitle->SetText(components::DisplayText(album.Album));
  m_artContainer->setAccessibleName(QStringLiteral("Cover of %1").arg(TitleWithYear(album)));
  m_artContainer->SetPicture(QImage());
  m_tracks->SetRows(trackListing(album));
  m_infoTable->Fill(album);
  m_reportPanel->SetReport(album.DRLog, DrReportFileName(album.Artist, album.Album));
  const bool otherReleases = m_releasesCard->Fill(m_album);
  m_releasesGap->setVisible(otherReleases);
  m_releasesCard->setVisible(otherReleases);

  m_scroll->show();
  m_scroll->verticalScrollBar()->setValue(0);
  updateStickyBack();
  fetchCover(m_album);
}

void SingleAlbumPage::goBack() {
  core::Log("SingleAlbumView: navigating back");
  const auto onBack = m_onBack;
  if (onBack) onBack();
}

// Shown once the card's own back button no longer shows whole at the top of the page. The bar
// takes room from the scroll area, so the cards are scrolled by its height as it comes and goes
// and stay where they were on screen.
void SingleAlbumPage::updateStickyBack() {
  QScrollBar* bar = m_scroll->verticalScrollBar();
  const int barRoom = m_stickyBar->isVisible() ? m_stickyBar->height() : 0;
  const bool cardButtonHidden = m_album && bar->value() - barRoom > m_albumCard->BackButton()->y();
  if (cardButtonHidden == m_stickyBar->isVisible()) return;
  const int value = bar->value();
  m_stickyBar->setVisible(cardButtonHidden);
  layout()->activate();
  m_stickyBar->parentWidget()->layout()->activate();
  const int room = cardButtonHidden ? m_stickyBar->height() : -barRoom;
  bar->setValue(value + room);
}

int CoverDecodeEdge(const QWidget* widget) {
  return static_cast<int>(std::ceil(bigAlbumArtSize * widget->devicePixelRatioF()));
}

void SingleAlbumPage::fetchCover(const api::AlbumPtr& album) {
  const std::optional<QImage> cached = m_domain->Art()->Get(album->ID);
  if (cached) {
    m_artContainer->SetPicture(*cached);
    return;
  }
  const QPointer<SingleAlbumPage> self(this);
  core::RunOnPool([domain = m_domain, album, self, edge = CoverDecodeEdge(this)] {
    auto picture = domain->EnsureArt(*album, edge);
    if (!picture) {
      core::Logf("SingleAlbumView: could not decode art for albumID: {}", core::Escape(album->ID));
    }
    core::RunOnUi([self, album, picture = std::move(picture)] {
      // The page may have moved on to another album meanwhile.
      if (!self || self->m_album != album) return;
      if (picture) {
        self->m_artContainer->SetPicture(*picture);
      } else {
        self->m_artContainer->ShowMonogram(AlbumInitials(*album));
      }
    });
  });
}

}  // namespace mirolt::views
