// Opens a collection file in the viewer's own window and saves a PNG of every page:
//
//   screenshots <collection.mrlt> <out-dir> [--variant light|dark] [--scale N]
//               [--screen WxH] [--size WxH]
//
// --screen sets the offscreen screen's size in device pixels (default 1400x900); the window
// opens as the viewer opens it on that screen. --size then resizes the window to W × H units,
// as a user dragging its corner would (never below its minimum size).
// Writes <out-dir>/<page>-<variant>@<scale>x[-WxH].png for the all-artists page in each of its states
// (loading, unloaded, invalid, key, key with a first download under way and failed, grid, grid under a failed refresh's notice, grid under a download under way
// with and without a known length, a search, a search without results, a filtered and reordered grid),
// an artist's page, the next artist's page reached with
// Tab and the Down key (showing the focus ring), an album's page (and its last tracks), settings and about.
// The window is built exactly as the viewer builds it, so the pictures show what a user sees.
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another one.

#include "album_collection/album_collection_domain.h"
#include "app/app_metadata.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_fit.h"
#include "config/configuration.h"
#include "importer/binary_importer.h"
#include "ui/canvas/text_object.h"
#include "ui/canvas/text_selection.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/theme/stock_widgets.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/single_album_view.h"
#include "ui/views/statistics_charts.h"
#include "ui/views/statistics_view.h"
#include "ui/components/aero_button.h"
#include "ui/components/filter_chip.h"
#include "ui/components/track_table.h"
#include "ui/views/browse_bar.h"
#include "ui/views/collection_browser.h"
#include "ui/views/collection_key_form.h"
#include "ui/views/search_field.h"
#include "ui/views/sort_menu.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mirolt::screenshots {
namespace {

// How long each page gets to settle before its picture: fades, background decodes and the
// deliveries they hand back to the UI thread. Thumbnails and covers need the longer waits.
constexpr int kSettleMs = 600;
constexpr int kThumbnailsMs = 2500;
constexpr int kCoversMs = 1500;

constexpr const char* kUsage =
    "usage: screenshots <collection.mrlt> <out-dir> [--variant light|dark] [--scale N]\n"
    "                   [--screen WxH] [--size WxH]\n";

struct Options {
  std::string collection;
  QString outDir;
  std::string variant = "dark";
  float scale = 1;
  QSize screen{1400, 900};
  std::optional<QSize> size;
};

// "800x600" → 800 × 600; anything else, or a zero side, is nothing.
std::optional<QSize> parseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const auto parse = [](std::string_view part, int& out) {
    const auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), out);
    return err == std::errc{} && end == part.data() + part.size() && out > 0;
  };
  if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return std::nullopt;
  return QSize(w, h);
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--variant" && hasValue) {
      options.variant = argv[++i];
      if (options.variant != "light" && options.variant != "dark") return std::nullopt;
    } else if (arg == "--scale" && hasValue) {
      const std::string_view text = argv[++i];
      const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), options.scale);
      if (err != std::errc{} || end != text.data() + text.size() || options.scale <= 0)
        return std::nullopt;
    } else if ((arg == "--screen" || arg == "--size") && hasValue) {
      const auto size = parseSize(argv[++i]);
      if (!size) return std::nullopt;
      (arg == "--screen" ? options.screen : options.size.emplace()) = *size;
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else if (positional == 0) {
      options.collection = std::string(arg);
      ++positional;
    } else if (positional == 1) {
      options.outDir = QString::fromLocal8Bit(argv[i]);
      ++positional;
    } else {
      return std::nullopt;
    }
  }
  if (positional != 2) return std::nullopt;
  return options;
}

// Runs the event loop for `ms`, so queued work and timers run as they would on screen.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Chooses the order at `index` from the sort button's menu, as a click on it would.
void chooseSortOrder(components::AeroButton* sort, int index) {
  sort->Tapped();
  if (QMenu* menu = views::OpenSortMenu(sort)) {
    menu->actions().at(index)->trigger();
    menu->close();
  }
}

class Shooter {
 public:
  Shooter(QMainWindow& window, const Options& options)
      : m_window(window),
        m_dir(options.outDir),
        m_suffix(QString::fromStdString(
            fmt::format("-{}@{}x{}.png", options.variant, app::ScaleFactorText(options.scale),
                        options.size ? fmt::format("-{}x{}", options.size->width(), options.size->height())
                                     : std::string()))) {}

  bool Save(const char* page) {
    const QString path = m_dir.filePath(QString::fromLatin1(page) + m_suffix);
    if (!m_window.grab().save(path)) {
      std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
      m_ok = false;
      return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
  }

  // Selects a sidebar item as a tap would. The sidebar is rebuilt whenever the artist list
  // changes; the one on screen is the only visible one.
  bool SelectTab(const char* label) {
    for (auto* tabs : m_window.findChildren<sidebar::VerticalTabsController*>()) {
      if (!tabs->isVisible()) continue;
      if (auto selected = tabs->SetSelected(QString::fromLatin1(label)); !selected) {
        std::fprintf(stderr, "screenshots: %s\n", selected.error().text.c_str());
        m_ok = false;
        return false;
      }
      return true;
    }
    std::fprintf(stderr, "screenshots: no sidebar on screen\n");
    m_ok = false;
    return false;
  }

  // Taps the title of the first album in the artist page's list: selects the album in the
  // domain and turns the artist page to the album page.
  bool TapFirstAlbum() {
    for (auto* page : m_window.findChildren<views::AlbumsByArtistPage*>()) {
      if (!page->AlbumList()) continue;
      for (auto* label : page->AlbumList()->findChildren<components::ClickableLabel*>()) {
        if (!label->isVisible() || !label->OnTap) continue;
        const auto tap = label->OnTap;  // the tap may rebuild the page and delete the label
        tap();
        return true;
      }
    }
    std::fprintf(stderr, "screenshots: no album to tap on the artist page\n");
    m_ok = false;
    return false;
  }

  // Walks to the sidebar's list with Tab and moves to the next artist with Down, as a keyboard
  // user would: real key presses delivered to whatever holds focus.
  bool StepWithKeys() {
    sidebar::VerticalTabsController* tabs = nullptr;
    for (auto* candidate : m_window.findChildren<sidebar::VerticalTabsController*>()) {
      if (candidate->isVisible()) tabs = candidate;
    }
    if (!tabs || !tabWalkTo([tabs](QWidget* w) { return w == tabs->Scroll(); }, "the sidebar's list")) return false;
    press(Qt::Key_Down);
    return true;
  }

  // Walks to the artist grid with Tab and moves two tiles on with Right.
  bool StepThroughGridWithKeys() {
    if (!tabWalkTo([](QWidget* w) { return qobject_cast<views::ArtistTileGrid*>(w) != nullptr; }, "the artist grid")) {
      return false;
    }
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    return true;
  }

  // The album page on screen.
  views::SingleAlbumPage* albumPage() {
    for (auto* page : m_window.findChildren<views::SingleAlbumPage*>()) {
      if (page->isVisible() && page->Scroll()) return page;
    }
    return nullptr;
  }

  // The statistics page on screen, once its figures have arrived.
  views::StatisticsPage* statisticsPage() {
    for (auto* page : m_window.findChildren<views::StatisticsPage*>()) {
      if (page->isVisible() && page->Shown() && page->Histogram() && page->YearChart()) return page;
    }
    std::fprintf(stderr, "screenshots: no statistics page with plots on screen\n");
    m_ok = false;
    return nullptr;
  }

  // Drags the pointer over the first half of the album page's title, as someone selecting it
  // would; returns the title, to clear the selection with.
  canvas::TextObject* SelectAlbumTitle() {
    for (auto* page : m_window.findChildren<views::SingleAlbumPage*>()) {
      if (!page->isVisible() || !page->AlbumCard()) continue;
      for (QWidget* part : page->AlbumCard()->TitleHeader()->findChildren<QWidget*>()) {
        auto* title = dynamic_cast<canvas::TextObject*>(part);
        if (!title || !title->Selectable()) continue;
        const int middle = title->height() / 2;
        mouse(title, QEvent::MouseButtonPress, QPoint(0, middle), Qt::LeftButton);
        mouse(title, QEvent::MouseMove, QPoint(title->sizeHint().width() / 2, middle), Qt::NoButton);
        mouse(title, QEvent::MouseButtonRelease, QPoint(title->sizeHint().width() / 2, middle), Qt::LeftButton);
        return title;
      }
    }
    std::fprintf(stderr, "screenshots: no selectable album title on screen\n");
    m_ok = false;
    return nullptr;
  }

  // Opens the album page's DR report; returns the page's scroll bar, to show the report with.
  QScrollBar* OpenDrReport() {
    views::SingleAlbumPage* page = albumPage();
    if (!page || !page->ReportPanel()) {
      std::fprintf(stderr, "screenshots: no album page with a DR report\n");
      m_ok = false;
      return nullptr;
    }
    page->ReportPanel()->SetOpen(true);
    return page->Scroll()->verticalScrollBar();
  }

  // Scrolls the album page to the end of its track table; returns the page's scroll bar, to
  // scroll back with.
  QScrollBar* ShowLastTracks() {
    views::SingleAlbumPage* page = albumPage();
    // The table has no meta-object of its own: found by its type.
    components::TrackTable* table = nullptr;
    for (QWidget* part : page ? page->findChildren<QWidget*>() : QList<QWidget*>()) {
      if (!table) table = dynamic_cast<components::TrackTable*>(part);
    }
    if (!table || table->TrackRows().empty()) {
      std::fprintf(stderr, "screenshots: no album page with tracks on screen\n");
      m_ok = false;
      return nullptr;
    }
    page->Scroll()->ensureWidgetVisible(table->TrackRows().back(), 0, 0);
    return page->Scroll()->verticalScrollBar();
  }

  // Chooses the histogram's fullest bar, as Left and Right do, which lists its albums.
  bool ChooseFullestBar() {
    views::StatisticsPage* page = statisticsPage();
    if (!page) return false;
    const auto& bars = page->Shown()->Figures.Histogram;
    page->Histogram()->ChooseDR(
        std::ranges::max_element(bars, {}, [](const auto& bar) { return bar.Albums.size(); })->DR);
    return true;
  }

  // Scrolls the statistics page to its plot by release year, the card's header still in view.
  static constexpr int kYearChartHeadroom = 60;
  bool ScrollToYears() {
    views::StatisticsPage* page = statisticsPage();
    if (!page) return false;
    if (auto* scroll = page->findChild<QScrollArea*>()) {
      const int top = page->YearChart()->mapTo(scroll->widget(), QPoint(0, 0)).y();
      scroll->verticalScrollBar()->setValue(top - kYearChartHeadroom);
    }
    return true;
  }

  bool Ok() const { return m_ok; }

 private:
  bool tabWalkTo(const std::function<bool(QWidget*)>& isTarget, const char* what) {
    m_window.activateWindow();
    settle(50);
    constexpr int kMostTabs = 100;
    for (int i = 0; i < kMostTabs; ++i) {
      if (QWidget* focused = QApplication::focusWidget(); focused && isTarget(focused)) return true;
      press(Qt::Key_Tab);
    }
    std::fprintf(stderr, "screenshots: Tab never reached %s\n", what);
    m_ok = false;
    return false;
  }

  static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  void press(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_window;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &m_window, &up);
  }

  QMainWindow& m_window;
  QDir m_dir;
  QString m_suffix;
  bool m_ok = true;
};

// The artist with the most albums, so the artist page shows a full list.
std::string artistWithMostAlbums(collection::AlbumCollectionDomain& domain) {
  std::string best;
  size_t bestCount = 0;
  auto collection = domain.Collection();
  for (const auto& artist : domain.Artists().Get()) {
    auto entry = collection->GetValue(artist);
    if (entry && *entry && (*entry)->Size() > bestCount) {
      best = artist;
      bestCount = (*entry)->Size();
    }
  }
  return best;
}

int run(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!QDir().mkpath(options->outDir)) {
    std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(options->outDir));
    return 1;
  }

  // Both are read when the application object is created. The offscreen platform takes its
  // screen from a small JSON file.
  QTemporaryDir screenDir;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screenDir.isValid()) {
    const QString path = screenDir.filePath("screen.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(QByteArray::fromStdString(fmt::format(
          R"({{"screens": [{{"name": "screen", "x": 0, "y": 0, "width": {}, "height": {},)"
          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}}]}})",
          options->screen.width(), options->screen.height())));
      file.close();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    }
  }
  app::SetInterfaceScale(options->scale);

  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  app::RegisterAppMetadata(application);
  app::SetApplicationIcon();
  theme::InstallThemeBeforeWidgets(application, QString::fromStdString(options->variant));

  // The defaults, as a first start with no configuration file has them; nothing is saved.
  QTemporaryDir configDir;
  if (!configDir.isValid()) {
    std::fputs("screenshots: cannot create a temporary folder\n", stderr);
    return 1;
  }
  config::Configuration cfg =
      std::move(config::Load(configDir.filePath("config.toml").toStdString()).Config);
  cfg.Workspace.FilePath = options->collection;
  cfg.Appearance.ThemeVariant = options->variant;
  cfg.Appearance.Scale = options->scale;

  QMainWindow window;
  window.setWindowTitle(app::kWindowTitle);
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  app::BuildWindowContent(window, cfg, domain);
  theme::ApplyThemeStyleSheet(application);
  app::FitWindowToScreen(window, app::kInitialWindowSize, app::kMinimumWindowSize);
  window.show();
  // Asked for exactly, even where it and its frame go past the screen, which the viewer's own
  // fitting on show would not allow.
  if (options->size) window.resize(*options->size);

  Shooter shooter(window, *options);
  settle(kSettleMs);
  shooter.Save("all-artists-loading");

  const std::pair<collection::CollectionState, const char*> states[] = {
      {collection::CollectionStateUnloaded, "all-artists-unloaded"},
      {collection::CollectionStateInvalidFile, "all-artists-invalid"},
      {collection::CollectionStateEnterKey, "all-artists-key"},
  };
  for (const auto& [state, page] : states) {
    // A file that could not be shown comes with its name and the reason, as a load reports it.
    if (state == collection::CollectionStateInvalidFile) {
      domain->SetInvalidFile("notes.mrlt is not a collection export");
    } else {
      domain->SetCollectionState(state);
    }
    settle(kSettleMs);
    shooter.Save(page);
  }
  // The key form through a first download: under way, then failed.
  for (auto* form : window.findChildren<views::CollectionKeyForm*>()) {
    if (form->isVisible()) form->Entry()->setText(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
  }
  collection::RefreshNotice firstDownload = collection::RefreshNotice::FirstDownloadRunning();
  firstDownload.progress = core::TransferProgress{3'400'000, 11'700'000, 1'200'000};
  domain->SetRefreshNotice(firstDownload);
  settle(kSettleMs);
  shooter.Save("all-artists-key-downloading");
  domain->SetRefreshNotice(collection::RefreshNotice::FirstDownloadFailed("no connection to the service"));
  settle(kSettleMs);
  shooter.Save("all-artists-key-failed");
  domain->SetRefreshNotice({});

  auto albums = importer::Decode(options->collection);
  if (!albums) {
    std::fprintf(stderr, "screenshots: %s\n", albums.error().text.c_str());
    return 1;
  }
  domain->UpdateCollection(&*albums);
  settle(kSettleMs);
  shooter.SelectTab("All Artists");
  settle(kThumbnailsMs);
  shooter.Save("all-artists-grid");
  // The notice of a refresh that failed, over the collection it left in place.
  domain->SetRefreshNotice(collection::RefreshNotice::Failed("the service failed (HTTP 503)", "2026-12-15 23:40"));
  settle(kSettleMs);
  shooter.Save("all-artists-refresh-failed");
  // A download under way, with and without an announced length.
  domain->SetRefreshNotice(collection::RefreshNotice::Running(
      "2026-12-15 23:40", core::TransferProgress{41'300'000, 117'000'000, 2'450'000}));
  settle(kSettleMs);
  shooter.Save("all-artists-downloading");
  domain->SetRefreshNotice(collection::RefreshNotice::Running({}, core::TransferProgress{41'300'000, 0, 2'450'000}));
  settle(kSettleMs);
  shooter.Save("all-artists-downloading-unknown-length");
  domain->SetRefreshNotice({});
  if (auto* browser = window.findChild<views::CollectionBrowser*>()) {
    // Search as typed, then a query nothing matches.
    browser->FocusSearch(QStringLiteral("th"));
    settle(kSettleMs);
    shooter.Save("all-artists-search");
    browser->Bar()->Search()->Entry()->setText(QStringLiteral("zzqx"));
    settle(kSettleMs);
    shooter.Save("all-artists-search-none");
    browser->Bar()->Search()->Clear();
    // The loudest albums' artists, most albums first; then back to the defaults.
    browser->Bar()->Chips().front()->Tapped();
    chooseSortOrder(browser->Bar()->SortButton(), 1);
    settle(kThumbnailsMs);
    shooter.Save("all-artists-filtered");
    browser->Bar()->Chips().front()->Tapped();
    chooseSortOrder(browser->Bar()->SortButton(), 0);
    settle(kSettleMs);
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }
  if (shooter.StepThroughGridWithKeys()) {
    settle(kSettleMs);
    shooter.Save("all-artists-keyboard");
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }

  const std::string artist = artistWithMostAlbums(*domain);
  if (artist.empty()) {
    std::fputs("screenshots: the collection has no artists\n", stderr);
    return 1;
  }
  domain->SetSelectedArtist(artist);
  settle(kCoversMs);
  shooter.Save("artist");

  if (shooter.StepWithKeys()) {
    settle(kCoversMs);
    shooter.Save("artist-keyboard");
    // The other pictures show no keyboard focus.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    domain->SetSelectedArtist(artist);
    settle(kCoversMs);
  }

  if (shooter.TapFirstAlbum()) {
    settle(kCoversMs);
    shooter.Save("album");
    if (canvas::TextObject* title = shooter.SelectAlbumTitle()) {
      settle(kSettleMs);
      shooter.Save("album-selection");
      title->Selection()->Clear();
    }
    if (QScrollBar* scroll = shooter.ShowLastTracks()) {
      settle(kSettleMs);
      shooter.Save("album-tracks");
      scroll->setValue(0);
    }
    if (QScrollBar* scroll = shooter.OpenDrReport()) {
      settle(kSettleMs);
      scroll->setValue(scroll->maximum());
      settle(kSettleMs);
      shooter.Save("album-report");
    }
  }

  if (shooter.SelectTab("Statistics")) {
    settle(kCoversMs);
    shooter.Save("statistics");
    if (shooter.ChooseFullestBar()) {
      settle(kSettleMs);
      shooter.Save("statistics-bar");
    }
    if (shooter.ScrollToYears()) {
      settle(kSettleMs);
      shooter.Save("statistics-years");
    }
  }
  if (shooter.SelectTab("Settings")) {
    settle(kCoversMs);
    shooter.Save("settings");
  }
  if (shooter.SelectTab("About")) {
    settle(kSettleMs);
    shooter.Save("about");
  }
  return shooter.Ok() ? 0 : 1;
}

}  // namespace
}  // namespace mirolt::screenshots

int main(int argc, char** argv) { return mirolt::screenshots::run(argc, argv); }
