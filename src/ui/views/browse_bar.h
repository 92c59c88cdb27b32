#pragma once

#include "album_collection/browse_model.h"
#include "ui/glass_pane/config.h"

#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::components {
class AeroButton;
class FilterChip;
}  // namespace mirolt::components

namespace mirolt::views {

class SearchField;

// The controls above the artist grid: the search field and the sort button on the first line;
// the DR chips (in the badge colours), a chip per source and the count of what is shown on the
// next, wrapping onto more lines in a narrow window. The sort button steps through the orders; every control changes the browse model,
// and Show brings the controls in line with it.
class BrowseBar : public QWidget {
  Q_OBJECT

 public:
  // `sources` are the display names of the collection's sources; with fewer than two there is
  // nothing to choose between and no source chip is shown.
  BrowseBar(glass::GlassPaneConfigPtr gpc, std::shared_ptr<collection::BrowseModel> browse,
            const std::vector<std::string>& sources, QWidget* parent = nullptr);

  SearchField* Search() const { return m_search; }
  components::AeroButton* SortButton() const { return m_sort; }
  const std::vector<components::FilterChip*>& Chips() const { return m_chips; }
  QString CountText() const;
  canvas::TextObject* Count() const { return m_count; }

  // Shows `choices` on the controls and the counts of what the grid shows.
  void Show(const collection::BrowseChoices& choices, const collection::ArtistBrowse& shown);

 private:
  std::shared_ptr<collection::BrowseModel> m_browse;
  SearchField* m_search;
  components::AeroButton* m_sort = nullptr;
  std::vector<components::FilterChip*> m_chips;
  std::vector<collection::DRBand> m_chipBands;     // for the first chips
  std::vector<std::string> m_chipSources;          // for the chips after them
  canvas::TextObject* m_count;
  std::pair<size_t, size_t> m_countTotals;  // the albums and artists the count's width is for
};

}  // namespace mirolt::views
