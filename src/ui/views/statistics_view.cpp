/*
 * Builds the page of collection figures in stages driven by the event loop. The constructor asks
 * for the figures; showFigures keeps them and queues one builder per card, buildNextCard runs one
 * builder per turn, and showCards puts the finished cards where the working card was. The builders
 * read m_shown, so it has to be set before the first one runs. After that the page reacts to
 * clicks: a histogram bar refills the list of albums below it, an album link opens its album, and
 * the buttons save a plot as PNG or export CSV, the latter on a background task.
 */
#include "ui/views/statistics_view.h"

#include "core/file_replace.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "csv/album_csv.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/display_text.h"
#include "ui/components/dr_legend.h"
#include "ui/components/focus_ring.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/icons.h"
#include "ui/views/album_information.h"
#include "ui/views/album_navigation.h"
#include "ui/views/card_page.h"
#include "ui/views/statistics_charts.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <fmt/format.h>

namespace mirolt::views {
namespace {

// The locale is named rather than taken from the system, so 1234 reads "1,234" beside the English
// words on any machine.
QString grouped(size_t count) { return QLocale(QLocale::English).toString(static_cast<qulonglong>(count)); }

// Only a count of exactly 1 takes the singular: 1 gives "1 album", 0 gives "0 albums" and 1234
// gives "1,234 albums".
QString counted(size_t count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(grouped(count), QString::fromLatin1(count == 1 ? one : many));
}

// What the boxes of the DR-by-year plot mean.
QString yearNote() {
  return QStringLiteral("Boxes span the middle half of the albums of each year (or span of years, in a small "
                        "collection) with the median across; dashed boxes stand on fewer than %1 albums.")
      .arg(statistics::kSparseYearAlbums);
}

components::TextLabel* wrapped(const QString& text) {
  auto* label = new components::TextLabel(text);
  label->SetWrap(components::TextLabel::Wrap::Word);
  return label;
}

// The three texts go in through one arg() call, which fills the places in a single pass. With
// chained calls an artist name that contains "%3" would itself be taken for a place to fill.
QString albumLine(const api::Album& album) {
  return QStringLiteral("DR %1 · %2 — %3")
      .arg(components::BadgeText(album.AverageDR), components::DisplayText(album.Artist), TitleWithYear(album));
}

// Stacks the children in the order given and hands them to the new box. An empty list gives an
// empty box whose layout can be filled later, as listBar does with m_barAlbums.
QWidget* column(const std::vector<QWidget*>& children) {
  auto* box = new QWidget;
  auto* layout = new layout::BoxLayout(Qt::Vertical, box);
  for (QWidget* child : children) layout->addWidget(child);
  return box;
}

}  // namespace

StatisticsPage::StatisticsPage(const WindowSignature& s, collection::AlbumFilter filter, QWidget* parent)
    : QWidget(parent), m_s(s), m_filter(filter) {
  // Every child fills the page: the working card, then the scrolled cards in its place.
  auto* stack = new layout::StackLayout(this);
  // The answer may come after the page is gone, so the callback holds a guarded pointer and drops
  // the figures then. It may also come before RequestStatistics returns, which is why m_shown is
  // tested right after the call.
  const QPointer<StatisticsPage> self(this);
  statistics::RequestStatistics(*m_s.Domain, filter, [self](statistics::ShownStatisticsPtr shown) {
    if (self) self->showFigures(std::move(shown));
  });
  // Kept figures have arrived already and fill the page within a few turns: only a computation
  // is worth a working card.
  if (m_shown) return;
  m_filling = layout::NewVBox({components::NewCard(QStringLiteral("Statistics"),
                                                   QStringLiteral("Working out the figures…"), nullptr,
                                                   m_s.GlasPaneConfig, nullptr)});
  stack->addWidget(m_filling);
}

QWidget* StatisticsView(const WindowSignature& s, collection::AlbumFilter filter) {
  return new StatisticsPage(s, std::move(filter));
}

DRHistogramView* StatisticsPage::Histogram() const { return m_histogram; }
QChartView* StatisticsPage::YearChart() const { return m_yearChart; }

// Queues the cards in the order they appear on the page. The totals card is queued whatever the
// figures hold, so buildNextCard finds at least one builder; the others are left out when they
// would have nothing to show. An empty collection thus gets the totals card alone.
void StatisticsPage::showFigures(statistics::ShownStatisticsPtr shown) {
  m_shown = std::move(shown);
  const statistics::CollectionStatistics& figures = m_shown->Figures;
  m_cardsToBuild.push_back([this] { return totalsCard(); });
  if (!figures.Histogram.empty()) m_cardsToBuild.push_back([this] { return histogramCard(); });
  if (!figures.Years.empty()) m_cardsToBuild.push_back([this] { return yearCard(); });
  // This one test stands for both ranked cards: LeastDynamic is not looked at on its own.
  if (!figures.MostDynamic.empty()) {
    m_cardsToBuild.push_back([this] { return rankedCard(QStringLiteral("Most dynamic albums"), m_shown->Figures.MostDynamic); });
    m_cardsToBuild.push_back([this] { return rankedCard(QStringLiteral("Least dynamic albums"), m_shown->Figures.LeastDynamic); });
  }
  if (!figures.ReleaseSpreads.empty()) m_cardsToBuild.push_back([this] { return releasesCard(); });
  // Kept figures arrive inside the constructor: the building starts once the page is placed.
  QTimer::singleShot(0, this, &StatisticsPage::buildNextCard);
}

// Needs a queue that isn't empty. Each run takes the front builder and posts the next step, so six
// queued cards take six turns and showCards runs in a seventh. The timers name the page as their
// receiver, so a page destroyed in between ends the chain.
void StatisticsPage::buildNextCard() {
  components::Card* card = m_cardsToBuild.front()();
  m_cardsToBuild.erase(m_cardsToBuild.begin());
  // Owned by the page, and hidden until the cards are shown together.
  card->setParent(this);
  m_cards << card;
  QTimer::singleShot(0, this, m_cardsToBuild.empty() ? &StatisticsPage::showCards : &StatisticsPage::buildNextCard);
}

// Moves the built cards from the page into one scrolled column. It runs once, after the last
// builder, and m_cards keeps the build order for both the column and the scroll page.
void StatisticsPage::showCards() {
  std::vector<QWidget*> stacked(m_cards.begin(), m_cards.end());
  QWidget* content = column(stacked);
  QWidget* scroll = NewCardScrollPage(content, m_cards);
  if (m_filling) {
    // Deletion waits for the event loop, so the working card is hidden first; otherwise it would
    // share the page with the cards until then. With kept figures there is no working card and
    // m_filling is null.
    m_filling->hide();
    m_filling->deleteLater();
  }
  m_filling = scroll;
  layout()->addWidget(scroll);
  scroll->show();
  ChainTabOrderIn(content);
  // Set last, because Shown() uses it to tell callers that the cards, and the pointers to their
  // plots and buttons, are in place.
  m_built = true;
}

components::Card* StatisticsPage::totalsCard() {
  const statistics::CollectionTotals& totals = m_shown->Figures.Totals;
  const QString subtitle = QStringLiteral("%1 · %2 · %3")
                               .arg(counted(totals.Artists, "artist", "artists"),
                                    counted(totals.Albums, "album", "albums"),
                                    counted(totals.Tracks, "track", "tracks"));
  QStringList sources;
  for (const statistics::SourceCount& source : totals.PerSource) {
    sources << QStringLiteral("%1 %2").arg(components::DisplayText(source.Source), grouped(source.Albums));
  }
  std::vector<QWidget*> lines{wrapped(QStringLiteral("Albums per source: ") + sources.join(QStringLiteral(" · ")))};
  if (m_filter.Active()) {
    lines.push_back(wrapped(QStringLiteral("Only the albums the All Artists filter shows: %1.")
                                .arg(QString::fromStdString(collection::FilterSummary(m_filter)))));
  }
  if (totals.Unmeasured > 0) {
    lines.push_back(wrapped(QStringLiteral("%1 without a DR measurement, left out of the figures below.")
                                .arg(counted(totals.Unmeasured, "album", "albums"))));
  }
  // The button's callback goes through a guarded pointer, as do the other callbacks on this page,
  // so a click delivered late does nothing once the page is gone.
  const QPointer<StatisticsPage> self(this);
  m_exportButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Export CSV…"), theme::ThemeIcon(this, theme::IconNameDocumentSave), m_s.GlasPaneConfig,
      [self] {
        if (self) self->chooseExportFile();
      });
  m_trackRows = new QCheckBox(QStringLiteral("One row per track"));
  components::AddKeyboardFocusRing(m_trackRows);
  lines.push_back(layout::NewPadded({layout::NewHBox({m_exportButton, m_trackRows})}));
  return components::NewCard(QStringLiteral("Statistics"), subtitle, column(lines), m_s.GlasPaneConfig, nullptr);
}

// Also creates the heading and the empty column that listBar fills, so a bar can be chosen as soon
// as the card exists. The plot grows into place for up to 300 shown albums; with 301 it appears at
// once.
components::Card* StatisticsPage::histogramCard() {
  const auto& figures = m_shown->Figures;
  const QPointer<StatisticsPage> self(this);
  m_histogram = new DRHistogramView(figures.Histogram, m_shown->Albums.size() <= kAnimatedChartAlbums, [self](int dr) {
    if (self) self->listBar(dr);
  });
  auto* save = components::NewAeroButtonWithIcon(
      QStringLiteral("Save image…"), theme::ThemeIcon(this, theme::IconNameDocumentSave), m_s.GlasPaneConfig,
      [self] {
        // The picture gets a legend of its own, made for each save and freed with it. The one on
        // the card stays in the card's layout.
        if (self) {
          self->saveChart(self->m_histogram, QStringLiteral("dr-histogram.png"), QStringLiteral("Average DR"),
                          std::make_unique<components::DrLegend>());
        }
      });
  m_barHeading = wrapped(QStringLiteral("Click a bar, or focus the plot and use Left and Right, to list its albums."));
  m_barAlbums = column({});
  return components::NewCard(QStringLiteral("Average DR"), QStringLiteral("Albums per average DR value"),
                             column({m_histogram, new components::DrLegend,
                                     layout::NewPadded({layout::NewHBox({save})}), m_barHeading, m_barAlbums}),
                             m_s.GlasPaneConfig, nullptr);
}

components::Card* StatisticsPage::yearCard() {
  const QPointer<StatisticsPage> self(this);
  m_yearChart = NewYearChart(m_shown->Figures.Years, m_shown->Albums.size() <= kAnimatedChartAlbums);
  auto* save = components::NewAeroButtonWithIcon(
      QStringLiteral("Save image…"), theme::ThemeIcon(this, theme::IconNameDocumentSave), m_s.GlasPaneConfig,
      [self] {
        // The note is built anew as a label without a parent, so the unique_ptr is its only owner
        // until the save ends.
        if (self) {
          self->saveChart(self->m_yearChart, QStringLiteral("dr-by-year.png"), QStringLiteral("DR by release year"),
                          std::unique_ptr<QWidget>(wrapped(yearNote())));
        }
      });
  const QString note = yearNote();
  return components::NewCard(QStringLiteral("DR by release year"), QString(),
                             column({m_yearChart, wrapped(note), layout::NewPadded({layout::NewHBox({save})})}),
                             m_s.GlasPaneConfig, nullptr);
}

components::Card* StatisticsPage::rankedCard(const QString& title, const std::vector<api::AlbumPtr>& albums) {
  std::vector<QWidget*> links;
  for (const api::AlbumPtr& album : albums) links.push_back(albumLink(album, albumLine(*album)));
  return components::NewCard(title, QString(), column(links), m_s.GlasPaneConfig, nullptr);
}

// Each group is a heading followed by one link per release. The heading takes artist and album
// from the first release, so a spread must hold at least one. The order of groups and releases is
// that of the figures; nothing is sorted here.
components::Card* StatisticsPage::releasesCard() {
  std::vector<QWidget*> rows;
  for (const statistics::ReleaseSpread& spread : m_shown->Figures.ReleaseSpreads) {
    const api::Album& best = *spread.Releases.front();
    rows.push_back(wrapped(components::DisplayText(
        fmt::format("{} — {}: {} DR apart", best.Artist, best.Album, spread.Spread))));
    for (const api::AlbumPtr& release : spread.Releases) {
      rows.push_back(albumLink(release, QStringLiteral("DR %1 · %2 · %3")
                                            .arg(components::BadgeText(release->AverageDR), TitleWithYear(*release),
                                                 components::DisplayText(release->SourceFriendly()))));
    }
  }
  return components::NewCard(QStringLiteral("Releases that differ most"),
                             QStringLiteral("Releases of one album, widest difference in average DR first"),
                             column(rows), m_s.GlasPaneConfig, nullptr);
}

// Replaces the listed albums with those of the bar whose DR value is `dr`. A value without a bar
// leaves the current list as it is.
void StatisticsPage::listBar(int dr) {
  const auto& bars = m_shown->Figures.Histogram;
  const auto bar = std::ranges::find(bars, dr, &statistics::DRBar::DR);
  if (bar == bars.end() || !m_barAlbums) return;
  // Only the plot chooses a bar, so none of these links is running a tap of its own.
  for (const QPointer<QWidget>& link : m_barLinks) delete link;
  // The guarded pointers are null by now, but the entries have to go too, or the list would grow
  // with each bar chosen.
  m_barLinks.clear();
  // Caps the list at kListedBarAlbums while the heading still tells the full count: a bar of 75
  // albums reads "DR 12: 75 albums, the first 60 listed…", and one of exactly 60 gets no such
  // addition.
  const size_t listed = std::min(bar->Albums.size(), kListedBarAlbums);
  QString heading = QStringLiteral("DR %1: %2").arg(dr).arg(counted(bar->Albums.size(), "album", "albums"));
  if (listed < bar->Albums.size()) {
    heading += QStringLiteral(", the first %1 listed (Export CSV lists them all)").arg(listed);
  }
  m_barHeading->SetText(heading);
  for (size_t i = 0; i < listed; ++i) {
    QWidget* link = albumLink(bar->Albums[i], albumLine(*bar->Albums[i]));
    m_barAlbums->layout()->addWidget(link);
    m_barLinks.emplace_back(link);
    // The column is already on screen, and Qt leaves a widget added to a visible parent hidden
    // until it is shown.
    link->show();
  }
  // The column's height has changed with its links, so the layouts around it are told to ask for
  // its size again. The tab order is then chained anew over the whole page, to take in the new
  // links.
  m_barAlbums->updateGeometry();
  ChainTabOrderIn(this);
}

// The callback keeps its own AlbumPtr, so the link doesn't depend on the list it was made from.
QWidget* StatisticsPage::albumLink(const api::AlbumPtr& album, const QString& text) {
  const QPointer<StatisticsPage> self(this);
  return layout::NewPadded({components::NewClickableLabel(text, [self, album] {
    if (self) self->openAlbum(album);
  })});
}

void StatisticsPage::openAlbum(const api::AlbumPtr& album) {
  core::Logf("StatisticsView: opening album {}", core::Escape(album->ID));
  OpenAlbum(*m_s.Domain, *album);
}

// Owns `legend` until it returns, also when the view is gone or the dialog is cancelled, which
// gives an empty path. ChartImage only borrows it through the caption.
void StatisticsPage::saveChart(QChartView* view, const QString& fileName, const QString& title,
                               std::unique_ptr<QWidget> legend) {
  if (!view) return;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save image"), QDir::home().filePath(fileName),
                                              QStringLiteral("PNG image (*.png)"), nullptr,
                                              QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  // Only a name without a suffix is completed: "plot" becomes "plot.png", while "plot.jpg" stays.
  // The content is PNG in both cases, since save() is told the format.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  const QString covers = QStringLiteral("%1 · saved %2")
                             .arg(counted(m_shown->Albums.size(), "album", "albums"),
                                  QDate::currentDate().toString(Qt::ISODate));
  const bool saved = ChartImage(view, {title, covers, legend.get()}).save(path, "PNG");
  if (!saved) core::Logf("StatisticsView: could not save the image {}", core::Escape(path.toStdString()));
  components::ShowToast(saved ? QStringLiteral("Image saved") : QStringLiteral("Could not save the image"),
                        m_s.AppWindow);
}

// The check box decides both the suggested file name and the rows written. It is read before the
// dialog opens, so the two agree.
void StatisticsPage::chooseExportFile() {
  const bool tracks = m_trackRows && m_trackRows->isChecked();
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export CSV"),
      QDir::home().filePath(tracks ? QStringLiteral("mirolt-tracks.csv") : QStringLiteral("mirolt-albums.csv")),
      QStringLiteral("CSV file (*.csv)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  ExportCsv(path, tracks);
}

// Does nothing before the figures have arrived: no toast, and `done` isn't called.
void StatisticsPage::ExportCsv(const QString& path, bool tracks, std::function<void(bool)> done) {
  if (!m_shown) return;
  const QPointer<QWidget> window = m_s.AppWindow;
  const size_t albums = m_shown->Albums.size();
  // The task captures the figures, the path and the window but not the page, so an export goes on
  // when the page is closed meanwhile. `shown` keeps the albums alive until the document is built.
  core::RunBlocking([shown = m_shown, file = path.toStdString(), tracks, window, albums, done = std::move(done)] {
    const std::string document =
        csv::AlbumsCsv(shown->Albums, tracks ? csv::TrackRows::Yes : csv::TrackRows::No);
    const auto written = core::ReplaceFile(file, document, core::FileAccess::Exported);
    if (!written) core::Logf("StatisticsView: could not export {}: {}", core::Escape(file), written.error().text);
    // Widgets may be touched only on the UI thread, so the toast and `done` go back there, in that
    // order. The error text has been logged by then; the user sees only that writing failed.
    core::RunOnUi([ok = written.has_value(), window, albums, done] {
      components::ShowToast(ok ? QStringLiteral("Exported %1").arg(counted(albums, "album", "albums"))
                               : QStringLiteral("Could not write the CSV file"),
                            window);
      if (done) done(ok);
    });
  });
}

}  // namespace mirolt::views
