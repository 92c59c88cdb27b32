#include "ui/views/other_releases_card.h"

#include "statistics/release_groups.h"
#include "ui/components/clickable_label.h"
#include "ui/components/display_text.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/padded_layout.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace mirolt::views {
namespace {

constexpr char kBestMasterMark[] = "★ best master";

std::string releaseLine(const api::Album& release, bool best) {
  std::vector<std::string> parts{std::to_string(release.ReleaseYear), release.SourceFriendly()};
  if (!release.Label.empty()) parts.push_back(release.Label);
  if (!release.CatalogNumber.empty()) parts.push_back(release.CatalogNumber);
  parts.push_back(release.AverageDR > 0 ? fmt::format("DR {}", release.AverageDR) : "DR –");
  if (best) parts.push_back(kBestMasterMark);
  return fmt::format("{}", fmt::join(parts, " · "));
}

}  // namespace

components::Card* NewOtherReleasesCard(const api::AlbumPtr& album,
                                       const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                                       glass::GlassPaneConfigPtr gpc) {
  const auto shelf = domain->Collection()->GetValue(album->Artist);
  if (!shelf || !*shelf) return nullptr;
  const std::vector<api::AlbumPtr> others = statistics::OtherReleases(*album, (*shelf)->Get());
  if (others.empty()) return nullptr;

  std::vector<api::AlbumPtr> all = others;
  all.push_back(album);
  const std::optional<int> best = statistics::BestMasterDR(all);

  auto* rows = new QWidget;
  auto* box = new layout::BoxLayout(Qt::Vertical, rows);
  const std::weak_ptr<collection::AlbumCollectionDomain> weak = domain;
  for (const api::AlbumPtr& release : others) {
    const bool isBest = best && release->AverageDR == *best;
    box->addWidget(layout::NewPadded({components::NewClickableLabel(
        components::DisplayText(releaseLine(*release, isBest)), [weak, id = release->ID] {
          if (auto d = weak.lock()) d->SetSelectedAlbumID(id);
        })}));
  }
  const QString subtitle =
      best && album->AverageDR == *best
          ? QStringLiteral("This release has the highest average DR: the best master")
          : QStringLiteral("%1 more of this album in your collection").arg(others.size());
  return components::NewCard(QStringLiteral("Other Releases"), subtitle, rows, std::move(gpc), nullptr);
}

}  // namespace mirolt::views
