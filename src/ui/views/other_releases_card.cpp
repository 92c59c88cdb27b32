/*
 * Builds a card of rows, each a DR badge and a link, for the other releases of an album. Fill
 * takes the artist's shelf from the domain's collection, picks the other releases, finds the best
 * average DR and swaps the finished rows into the card. Clicking a link selects that release in
 * the domain.
 */
#include "ui/views/other_releases_card.h"

#include "statistics/release_groups.h"
#include "ui/components/clickable_label.h"
#include "ui/components/display_text.h"
#include "ui/components/squircle.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_size.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

namespace mirolt::views {
namespace {

constexpr char kBestMasterMark[] = "★ best master";

// The release's badge beside its link.
QWidget* releaseRow(const api::Album& release, bool best, const std::weak_ptr<collection::AlbumCollectionDomain>& weak) {
  auto* badge = components::NewSquircle(release.AverageDR, QSize(components::drSquircleSize, components::drSquircleSize));
  auto* link = components::NewClickableLabel(components::DisplayText(OtherReleaseLine(release, best)),
                                             [weak, id = release.ID] {
                                               if (auto d = weak.lock()) d->SetSelectedAlbumID(id);
                                             });
  return layout::NewBorder(nullptr, nullptr, layout::NewPadded({layout::FixedSize(badge)}), nullptr,
                           {layout::NewPadded({link})});
}

}  // namespace

// A year of 0 or less, an empty label or an empty catalogue number is left out together with its
// separator, while an empty title becomes "Untitled".
std::string OtherReleaseLine(const api::Album& release, bool best) {
  std::vector<std::string> parts{release.Album.empty() ? std::string("Untitled") : release.Album};
  if (release.ReleaseYear > 0) parts.push_back(std::to_string(release.ReleaseYear));
  parts.push_back(release.SourceFriendly());
  if (!release.Label.empty()) parts.push_back(release.Label);
  if (!release.CatalogNumber.empty()) parts.push_back(release.CatalogNumber);
  if (best) parts.push_back(kBestMasterMark);
  return fmt::format("{}", fmt::join(parts, " · "));
}

// The blank widget holds the content's place until the first Fill that finds something.
OtherReleasesCard::OtherReleasesCard(std::shared_ptr<collection::AlbumCollectionDomain> domain,
                                     glass::GlassPaneConfigPtr gpc)
    : Card(QStringLiteral("Other Releases"), QString(), new QWidget, std::move(gpc), nullptr),
      m_domain(std::move(domain)) {}

bool OtherReleasesCard::Fill(const api::AlbumPtr& album) {
  const auto shelf = m_domain->Collection()->GetValue(album->Artist);
  if (!shelf || !*shelf) return false;
  const std::vector<api::AlbumPtr> others = statistics::OtherReleases(*album, (*shelf)->Get());
  // Every return of false comes before the header and content are touched, so the caller gets the
  // previous card back intact.
  if (others.empty()) return false;

  // The shown album competes too, so the best value may be its own; a row is then marked only if
  // it ties with it. Without a best value nothing is marked.
  std::vector<api::AlbumPtr> all = others;
  all.push_back(album);
  const std::optional<int> best = statistics::BestMasterDR(all);

  auto* rows = new QWidget;
  auto* box = new layout::BoxLayout(Qt::Vertical, rows);
  // The links hold the domain weakly, so they don't keep it alive, and a click after it is gone
  // does nothing.
  const std::weak_ptr<collection::AlbumCollectionDomain> weak = m_domain;
  for (const api::AlbumPtr& release : others) {
    box->addWidget(releaseRow(*release, best && release->AverageDR == *best, weak));
  }
  SetHeader(QStringLiteral("Other Releases"),
            best && album->AverageDR == *best
                ? QStringLiteral("This release has the highest average DR: the best master")
                : QStringLiteral("%1 more of this album in your collection").arg(others.size()));
  SetAndRefreshContent(rows);
  return true;
}

}  // namespace mirolt::views
