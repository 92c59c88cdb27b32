#include "ui/views/browse_bar.h"

#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/display_text.h"
#include "ui/components/filter_chip.h"
#include "ui/components/squircle.h"
#include "ui/layout/flow_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/views/search_field.h"
#include "ui/views/sort_menu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace mirolt::views {
namespace {

constexpr int kChipGap = 6;

// Sets the model's filter to what `change` makes of it.
void changeFilter(const std::weak_ptr<collection::BrowseModel>& weak,
                  const std::function<collection::AlbumFilter(const collection::AlbumFilter&)>& change) {
  auto model = weak.lock();
  if (!model) return;
  collection::BrowseChoices next = model->Get();
  next.Filter = change(next.Filter);
  model->Set(next);
}

// The longest count the bar can show for a collection of these totals: every shown figure as
// long as its total.
std::string widestCount(size_t albums, size_t artists) {
  const std::string a = collection::GroupedNumber(albums);
  const std::string r = collection::GroupedNumber(artists);
  return a + " of " + a + " albums · " + r + " of " + r + " artists";
}

}  // namespace

BrowseBar::BrowseBar(glass::GlassPaneConfigPtr gpc, std::shared_ptr<collection::BrowseModel> browse,
                     const std::vector<std::string>& sources, QWidget* parent)
    : QWidget(parent), m_browse(std::move(browse)), m_search(new SearchField(gpc)),
      m_count(new canvas::TextObject(QString(), theme::ThemeColor(nullptr, theme::ColorNameForeground2))) {
  std::weak_ptr<collection::BrowseModel> weak = m_browse;

  m_sort = NewBrowseSortButton(gpc, weak, collection::kArtistOrders, &collection::BrowseChoices::Artists);

  // The chips wrap onto more lines in a narrow window.
  auto* chipRow = new layout::FlowLayout(kChipGap);
  for (const collection::DrBand& drBand : collection::DrBands()) {
    const collection::DRBand band = drBand.Id;
    auto* chip = new components::FilterChip(
        QString::fromStdString(collection::DrChipText(drBand)),
        components::drColor(collection::DrColourValue(drBand)), false, [weak, band] {
          changeFilter(weak, [band](const collection::AlbumFilter& f) { return f.WithBandToggled(band); });
        });
    chip->setToolTip(QStringLiteral("Albums with an average DR of %1").arg(chip->Text()));
    m_chips.push_back(chip);
    m_chipBands.push_back(band);
    chipRow->addWidget(chip);
  }
  // A remembered source the collection no longer has keeps its chip, so it can be switched off.
  std::vector<std::string> shownSources = sources;
  for (const std::string& chosen : m_browse->Get().Filter.Sources) {
    if (std::find(shownSources.begin(), shownSources.end(), chosen) == shownSources.end()) {
      shownSources.push_back(chosen);
    }
  }
  if (shownSources.size() > 1 || !m_browse->Get().Filter.Sources.empty()) {
    for (const std::string& source : shownSources) {
      auto* chip = new components::FilterChip(components::DisplayText(source), std::nullopt, false, [weak, source] {
        changeFilter(weak, [source](const collection::AlbumFilter& f) { return f.WithSourceToggled(source); });
      });
      m_chips.push_back(chip);
      m_chipSources.push_back(source);
      chipRow->addWidget(chip);
    }
  }

  // The count ends the chips' lines and wraps with them, so it always shows whole; as tall as a
  // chip, it lines up with their text.
  m_count->setMinimumHeight(m_chips.front()->minimumSizeHint().height());
  chipRow->addWidget(m_count);

  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(0, 0, 0, 0);
  searchRow->addWidget(m_search, 1);
  searchRow->addWidget(m_sort);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(searchRow);
  column->addLayout(chipRow);
}

QString BrowseBar::CountText() const { return m_count->Text(); }

void BrowseBar::Show(const collection::BrowseChoices& choices, const collection::ArtistBrowse& shown) {
  m_sort->SetText(SortButtonText(QString::fromStdString(collection::OrderLabel(choices.Artists))));
  for (size_t i = 0; i < m_chips.size(); ++i) {
    m_chips[i]->SetOn(i < m_chipBands.size() ? choices.Filter.HasBand(m_chipBands[i])
                                             : choices.Filter.HasSource(m_chipSources[i - m_chipBands.size()]));
  }
  // The count keeps the width of the longest it can show, so choosing a filter never moves it
  // onto a line of its own and the grid beneath stays where it is.
  if (std::pair(shown.TotalAlbums, shown.TotalArtists) != m_countTotals) {
    m_countTotals = {shown.TotalAlbums, shown.TotalArtists};
    m_count->SetText(QString::fromStdString(widestCount(shown.TotalAlbums, shown.TotalArtists)));
    m_count->setMinimumWidth(m_count->minimumSizeHint().width());
  }
  std::string count = collection::ShownOfTotal(shown.ShownAlbums, shown.TotalAlbums, "albums");
  if (shown.Artists.size() != shown.TotalArtists) {
    count += " · " + collection::ShownOfTotal(shown.Artists.size(), shown.TotalArtists, "artists");
  }
  m_count->SetText(QString::fromStdString(count));
}

}  // namespace mirolt::views
