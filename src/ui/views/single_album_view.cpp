#include "ui/views/single_album_view.h"

#include "album_collection/dr_report.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/components/spacer.h"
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
      m_onBack(std::move(onBack)),
      m_spacer(components::Spacer(kAlbumCardGap)) {
  new layout::StackLayout(this);
  // Kept apart until the first album places it between the cards.
  m_spacer->setParent(this);
  m_spacer->hide();

  const QPointer<SingleAlbumPage> self(this);
  // Outside the layout, over the scrolled cards, where the card's own button sits unscrolled.
  m_stickyBack = components::NewAeroButtonWithIcon(
      QString(), theme::ThemeIcon(this, theme::IconNameArrowBack), m_gpc,
      [self] {
        if (self) self->goBack();
      },
      this);
  m_stickyBack->setGeometry(QRect(QPoint(components::kCardBackButtonX, components::kCardPadding),
                                  m_stickyBack->minimumSizeHint()));
  m_stickyBack->hide();

  m_albumSelection = m_domain->AddSelectedAlbumIDListener([this](const std::string& albumID) { rebuild(albumID); });
}

SingleAlbumPage* SingleAlbumView(glass::GlassPaneConfigPtr gpc,
                                 std::shared_ptr<collection::AlbumCollectionDomain> d,
                                 std::function<void()> onBack, QWidget* parent) {
  return new SingleAlbumPage(std::move(gpc), std::move(d), std::move(onBack), parent);
}

void SingleAlbumPage::rebuild(const std::string& albumID) {
  core::Logf("Updating SingleAlbumView, selectedAlbumID:  {}", core::Escape(albumID));
  auto found = m_domain->AlbumsByID()->GetValue(albumID);
  if (!found || !*found) return;
  const api::AlbumPtr album = *found;

  auto* artContainer = new AlbumCover(bigAlbumArtSize);
  auto* leftColumn = layout::NewVBox({layout::NewPadded({artContainer})});
  auto* body = layout::NewContainer(
      new coverAndTracksLayout,
      {leftColumn, layout::NewPadded({components::NewTrackTable(trackListing(*album))})});

  auto* albumCard = components::NewCard(components::DisplayText(album->Album), AlbumSubtitle(*album), body, m_gpc,
                                        [self = QPointer(this)] {
                                          if (self) self->goBack();
                                        });
  albumCard->SetHeaderSelection(components::Selection::ByPointer);
  components::AddCopyMenu(albumCard, [text = AlbumCopyText(*album)] {
    return std::vector<components::CopyEntry>{{QStringLiteral("Copy"), text}};
  });
  auto* infoCard = components::NewCard(QStringLiteral("Album Information"), QString(),
                                       albumInformation(*album), m_gpc, nullptr);
  components::AddCopyMenu(infoCard, [text = AlbumInformationText(*album)] {
    return std::vector<components::CopyEntry>{{QStringLiteral("Copy as text"), text}};
  });
  auto* reportPanel = new DrReportPanel(album->DRLog, DrReportFileName(album->Artist, album->Album), m_gpc);
  auto* reportCard = components::NewCard(QStringLiteral("DR report"), QString(), reportPanel, m_gpc, nullptr);

  auto* column = new QWidget;
  auto* box = new layout::BoxLayout(Qt::Vertical, column);
  box->addWidget(albumCard);
  box->addWidget(m_spacer);
  box->addWidget(infoCard);
  box->addWidget(components::Spacer(kAlbumCardGap));
  box->addWidget(reportCard);
  components::Card* releasesCard = NewOtherReleasesCard(album, m_domain, m_gpc);
  if (releasesCard) {
    box->addWidget(components::Spacer(kAlbumCardGap));
    box->addWidget(releasesCard);
  }
  m_spacer->show();
  // Sideways only when the page cannot get narrower than the window.
  auto* scroll = components::NewTransparentScroll(column, Qt::ScrollBarAsNeeded);
  // The cards move inside the scroll area without being laid out again; their glass has to
  // follow the background on every step.
  const QPointer<components::Card> albumGuard(albumCard), infoGuard(infoCard), reportGuard(reportCard),
      releasesGuard(releasesCard);
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll,
          [albumGuard, infoGuard, reportGuard, releasesGuard] {
    for (const auto& card : {albumGuard, infoGuard, reportGuard, releasesGuard}) {
      if (card) card->RefreshGlass();
    }
  });
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &SingleAlbumPage::updateStickyBack);

  if (m_scroll) {
    m_scroll->hide();
    m_scroll->deleteLater();
  }
  m_scroll = scroll;
  m_albumCard = albumCard;
  m_infoCard = infoCard;
  m_reportCard = reportCard;
  m_reportPanel = reportPanel;
  m_artContainer = artContainer;
  layout()->addWidget(scroll);
  scroll->show();
  updateStickyBack();

  fetchCover(album);
}

void SingleAlbumPage::goBack() {
  core::Log("SingleAlbumView: navigating back");
  const auto onBack = m_onBack;
  if (onBack) onBack();
}

// Shown once the card's own back button no longer shows whole at the top of the page.
void SingleAlbumPage::updateStickyBack() {
  const bool cardButtonHidden = m_scroll && m_albumCard && m_albumCard->BackButton() &&
                                m_scroll->verticalScrollBar()->value() > m_albumCard->BackButton()->y();
  m_stickyBack->setVisible(cardButtonHidden);
  if (cardButtonHidden) m_stickyBack->raise();
}

int CoverDecodeEdge(const QWidget* widget) {
  return static_cast<int>(std::ceil(bigAlbumArtSize * widget->devicePixelRatioF()));
}

void SingleAlbumPage::fetchCover(const api::AlbumPtr& album) {
  const QPointer<AlbumCover> container(m_artContainer);
  core::RunTask([domain = m_domain, album, container, edge = CoverDecodeEdge(this)] {
    auto picture = domain->EnsureArt(*album, edge);
    if (!picture) {
      core::Logf("SingleAlbumView: could not decode art for albumID: {}", core::Escape(album->ID));
      return;
    }
    core::RunOnUi([container, picture = std::move(*picture)] {
      // The page may have moved on to another album; its old container is then gone or unseen.
      if (container) container->SetPicture(picture);
    });
  });
}

}  // namespace mirolt::views
