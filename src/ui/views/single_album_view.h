#pragma once

#include "album_collection/album_collection_domain.h"
#include "model/api/album.h"
#include "ui/components/card.h"
#include "ui/components/double_column_table.h"
#include "ui/views/dr_report_panel.h"
#include "ui/components/track_table.h"
#include "ui/glass_pane/config.h"
#include "ui/views/album_cover.h"
#include "ui/views/album_information.h"
#include "ui/views/other_releases_card.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>


namespace mirolt::components {
class AeroButton;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::views {

// Edge of the album page's cover and of its placeholder, in units.
inline constexpr int bigAlbumArtSize = 256;
// The pixel edge covers are decoded at on `widget`'s screen: that of the album page's cover, the
// largest place a cover shows, so album rows and the page share one decoded picture.
int CoverDecodeEdge(const QWidget* widget);
// The gap between the album card and the information card.
inline constexpr float kAlbumCardGap = 8;

// One album in full: a card with the cover, title, artist and year and the track table (with
// durations when the DR report gives them), below it an "Album Information" card listing every
// field and the DR scale, and a "DR report" card with the meter's report, closed at first. The
// album card copies "Artist - Album (year)" and the information card all of its lines from their
// context menus. The page rebuilds itself whenever
// the domain announces a selected album it knows; the cover is decoded in the background and
// replaces a grey placeholder. Once the album card's back button has scrolled out of view, a
// bar with a back button and the title stays above the cards, so the way back is always on screen.
class SingleAlbumPage : public QWidget {
  Q_OBJECT

 public:
  // Registers the page's selected-album listener with the domain. `onBack` runs after the
  // album card's back button has been logged.
  SingleAlbumPage(glass::GlassPaneConfigPtr gpc,
                  std::shared_ptr<collection::AlbumCollectionDomain> domain,
                  std::function<void()> onBack, QWidget* parent = nullptr);

  // The parts of the page, made once; the scroll area is hidden until the first known album.
  QScrollArea* Scroll() const { return m_scroll; }
  components::Card* AlbumCard() const { return m_albumCard; }
  components::Card* InformationCard() const { return m_infoCard; }
  components::Card* ReportCard() const { return m_reportCard; }
  DrReportPanel* ReportPanel() const { return m_reportPanel; }
  // Holds the placeholder until the cover arrives, then the cover.
  AlbumCover* ArtContainer() const { return m_artContainer; }
  // The back button that stays in view while the album card's own one is scrolled away, and
  // the bar that holds it with the album's title.
  components::AeroButton* StickyBackButton() const { return m_stickyBack; }
  components::Card* StickyBar() const { return m_stickyBar; }

 private:
  void fill(const std::string& albumID);
  void fetchCover(const api::AlbumPtr& album);
  void goBack();
  void updateStickyBack();

  glass::GlassPaneConfigPtr m_gpc;
  std::shared_ptr<collection::AlbumCollectionDomain> m_domain;
  std::function<void()> m_onBack;
  core::Subscription m_albumSelection;
  // The album shown; null before the first.
  api::AlbumPtr m_album;
  components::AeroButton* m_stickyBack;
  components::TextLabel* m_stickyTitle;
  components::Card* m_stickyBar;

  QScrollArea* m_scroll;
  components::Card* m_albumCard;
  AlbumCover* m_artContainer;
  components::TrackTable* m_tracks;
  components::Card* m_infoCard;
  AlbumInformationTable* m_infoTable;
  components::Card* m_reportCard;
  DrReportPanel* m_reportPanel;
  QWidget* m_releasesGap;
  OtherReleasesCard* m_releasesCard;
};

// Built once, by the artist page.
SingleAlbumPage* SingleAlbumView(glass::GlassPaneConfigPtr gpc,
                                 std::shared_ptr<collection::AlbumCollectionDomain> d,
                                 std::function<void()> onBack, QWidget* parent = nullptr);

// One track table row per track, in the album's order, with its duration from the DR report.
std::vector<components::TrackRow> trackListing(const api::Album& album);

}  // namespace mirolt::views
