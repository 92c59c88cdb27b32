#pragma once

#include "statistics/shown_statistics.h"
#include "ui/components/aero_button.h"
#include "ui/components/text_label.h"
#include "ui/views/window_signature.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QChartView;

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

class DRHistogramView;

// Most album links one histogram bar lists; the export holds them all.
inline constexpr size_t kListedBarAlbums = 60;

// The "Statistics" page: glass cards with the collection's totals and the CSV export, the
// histogram of average DR (a chosen bar lists its albums), DR by release year, the most and
// least dynamic albums and the albums whose releases differ most. The figures are worked out in
// the background the first time and kept for the collection; until they arrive the page says it
// is working. The cards are then built one per turn of the event loop, so that even with kept
// figures no turn holds the window up for long, and shown together once all are built. Every
// album shown opens its album page.
class StatisticsPage : public QWidget {
  Q_OBJECT

 public:
  // The figures cover the albums that pass `filter`, the browse filter the grid and the sidebar
  // follow.
  explicit StatisticsPage(const WindowSignature& s, collection::AlbumFilter filter = {}, QWidget* parent = nullptr);

  // Null until the figures have arrived and every card showing them is on the page.
  statistics::ShownStatisticsPtr Shown() const { return m_built ? m_shown : nullptr; }
  DRHistogramView* Histogram() const;
  QChartView* YearChart() const;
  components::AeroButton* ExportButton() const { return m_exportButton; }
  // Holds the links of the chosen bar's albums.
  QWidget* BarAlbums() const { return m_barAlbums; }

  // Writes the shown albums (with `tracks`, one row per track) to `path` on a background task,
  // then tells the result in a toast and calls `done` with whether it worked.
  void ExportCsv(const QString& path, bool tracks, std::function<void(bool)> done = {});

 private:
  void showFigures(statistics::ShownStatisticsPtr shown);
  void buildNextCard();
  void showCards();
  components::Card* totalsCard();
  components::Card* histogramCard();
  components::Card* yearCard();
  components::Card* rankedCard(const QString& title, const std::vector<api::AlbumPtr>& albums);
  components::Card* releasesCard();
  void listBar(int dr);
  // Asks where to save the plot and saves it titled `title`, with what it covers, the date and
  // `legend` beneath it.
  void saveChart(QChartView* view, const QString& fileName, const QString& title, std::unique_ptr<QWidget> legend);
  void chooseExportFile();
  QWidget* albumLink(const api::AlbumPtr& album, const QString& text);
  void openAlbum(const api::AlbumPtr& album);

  WindowSignature m_s;
  collection::AlbumFilter m_filter;
  statistics::ShownStatisticsPtr m_shown;
  // The cards still to build, one per turn of the event loop, and those built so far.
  std::vector<std::function<components::Card*()>> m_cardsToBuild;
  QList<components::Card*> m_cards;
  bool m_built = false;
  // What fills the page: the working card until the cards are shown.
  QPointer<QWidget> m_filling;
  QPointer<DRHistogramView> m_histogram;
  QPointer<QChartView> m_yearChart;
  QPointer<components::AeroButton> m_exportButton;
  QPointer<QCheckBox> m_trackRows;
  QPointer<components::TextLabel> m_barHeading;
  QPointer<QWidget> m_barAlbums;
  // The albums of the chosen bar listed in m_barAlbums.
  std::vector<QPointer<QWidget>> m_barLinks;
};

QWidget* StatisticsView(const WindowSignature& s, collection::AlbumFilter filter = {});

}  // namespace mirolt::views
