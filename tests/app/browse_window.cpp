/*
 * Builds a shown test window over five hand-made albums and gives tests ways to reach into it. The
 * constructor sets up the pages while the domain is still loading, then hands over the albums and
 * waits until a browser widget exists. The other methods look widgets up in the window at each
 * call instead of keeping pointers, so the constructor's wait has to succeed before they are used.
 */
#include "app/browse_window.h"

#include "app/live_look.h"
#include "app/main_window.h"
#include "core/dispatch.h"
#include "ui/views/browse_bar.h"
#include "ui/views/collection_browser.h"
#include "ui/views/search_field.h"
#include "ui/views/search_results.h"
#include "ui/views/statistics_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace mirolt::app {

api::AlbumPtr BrowseAlbum(const std::string& id, const std::string& artist, const std::string& title, int dr) {
  auto made = std::make_shared<api::Album>();
  made->ID = id;
  made->Artist = artist;
  made->Album = title;
  made->ReleaseYear = 2000;
  // The rating is held in a signed byte, so `dr` has to lie in -128..127.
  made->AverageDR = static_cast<int8_t>(dr);
  made->Source = "CDROM";
  return made;
}

void Settle() {
  // Handling one event can post others, and a new layout can ask for a further one, so several
  // rounds are run.
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
}

BrowseWindow::BrowseWindow(config::BrowseSettings remembered) {
  // Set before the content is built, because BuildWindowContent gets `cfg`.
  cfg.Browse = std::move(remembered);
  albums.Albums = {BrowseAlbum("1", "Queen", "Innuendo", 6), BrowseAlbum("2", "Queen", "Jazz", 10),
                   BrowseAlbum("3", "Opeth", "Damnation", 11), BrowseAlbum("4", "Talk Talk", "Laughing Stock", 15),
                   BrowseAlbum("5", "Talk Talk", "The Party's Over", 5)};
  pages = BuildWindowContent(window, cfg, domain).Look->Pages();
  window.resize(1100, 700);
  window.show();
  QApplication::setActiveWindow(&window);
  domain->UpdateCollection(&albums);
  core::WaitOnUiUntil([this] { return browser() != nullptr; }, 5000);
  Settle();
}

views::CollectionBrowser* BrowseWindow::browser() const {
  for (auto* found : window.findChildren<views::CollectionBrowser*>()) return found;
  return nullptr;
}

// browser() gives null when there is none, and that is not checked here.
QLineEdit* BrowseWindow::entry() const { return browser()->Bar()->Search()->Entry(); }

void BrowseWindow::typeSearch(const QString& text) {
  QTest::keyClicks(entry(), text);
  // The wait ends at the first result line; a text that matches nothing runs to the limit.
  core::WaitOnUiUntil([this] { return !browser()->Results()->Lines().isEmpty(); }, 5000);
}

views::StatisticsPage* BrowseWindow::openStatistics() {
  pages->OpenPage(QStringLiteral("Statistics"));
  views::StatisticsPage* shown = nullptr;
  core::WaitOnUiUntil([&] {
    for (auto* page : window.findChildren<views::StatisticsPage*>()) {
      // A page still without figures is passed over; null comes back if none is ready in time.
      if (page->isVisible() && page->Shown()) shown = page;
    }
    return shown != nullptr;
  }, 5000);
  return shown;
}

}  // namespace mirolt::app
