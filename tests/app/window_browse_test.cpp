// Finding and narrowing in the viewer's own window: Control+F and "/" reach the search field from
// any page and Escape gives the keyboard back; the statistics page covers what the browse filter
// leaves, the remembered filter included.
#include "app/browse_window.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "ui/components/filter_chip.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/browse_bar.h"
#include "ui/views/collection_browser.h"
#include "ui/views/search_field.h"
#include "ui/views/search_results.h"
#include "ui/views/statistics_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace mirolt::app {
namespace {

// The two keys that ask for a search from anywhere.
struct SearchKey {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
};
const SearchKey kSearchKeys[] = {{"Control+F", Qt::Key_F, Qt::ControlModifier}, {"slash", Qt::Key_Slash, Qt::NoModifier}};

TEST(WindowBrowse, SearchKeysReachTheFieldFromAnyPageAndEscapeGivesTheKeyboardBack) {
  for (const SearchKey& c : kSearchKeys) {
    SCOPED_TRACE(c.what);
    BrowseWindow w;
    ASSERT_NE(w.browser(), nullptr);
    w.pages->OpenPage(QStringLiteral("Opeth"));
    Settle();
    ASSERT_EQ(w.pages->CurrentPage(), "Opeth");

    QTest::keyClick(&w.window, c.key, c.modifiers);
    Settle();
    EXPECT_EQ(w.pages->CurrentPage(), "All Artists");
    ASSERT_TRUE(w.entry()->hasFocus());

    // Typed, "/" is text; Down moves to the second result, Enter opens it.
    QTest::keyClicks(w.entry(), QStringLiteral("t/"));
    EXPECT_EQ(w.entry()->text(), "t/");
    w.entry()->clear();
    w.typeSearch(QStringLiteral("t"));
    EXPECT_EQ(w.browser()->Results()->Lines(),
              (QStringList{"Artists (1)", "Talk Talk", "Albums (1)", "The Party's Over — Talk Talk · 2000"}));
    QTest::keyClick(w.entry(), Qt::Key_Down);
    QTest::keyClick(w.entry(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(w.pages->CurrentPage(), "Talk Talk");
    EXPECT_EQ(w.domain->GetSelectedAlbumID(), "5");

    // From the grid: the search starts with the typed letter; Escape clears it and the grid has
    // the keyboard again.
    w.pages->OpenPage(QStringLiteral("All Artists"));
    Settle();
    QWidget* grid = w.browser()->Grid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_O);
    EXPECT_EQ(w.entry()->text(), "o");
    EXPECT_TRUE(w.browser()->Results()->isVisible());
    QTest::keyClick(w.entry(), Qt::Key_Escape);
    EXPECT_TRUE(w.entry()->text().isEmpty());
    EXPECT_FALSE(w.browser()->Results()->isVisible());
    EXPECT_TRUE(grid->hasFocus());

    // Asked for from a page that is gone once the search shows, Escape hands the keyboard to
    // something on screen rather than to the hidden page.
    w.pages->OpenPage(QStringLiteral("Queen"));
    Settle();
    views::AlbumsByArtistPage* artistPage = w.window.findChild<views::AlbumsByArtistPage*>();
    ASSERT_NE(artistPage, nullptr);
    artistPage->ArtistCard()->BackButton()->setFocus();
    ASSERT_TRUE(artistPage->ArtistCard()->BackButton()->hasFocus());
    QTest::keyClick(&w.window, c.key, c.modifiers);
    Settle();
    ASSERT_TRUE(w.entry()->hasFocus());
    QTest::keyClick(w.entry(), Qt::Key_Escape);
    QWidget* back = QApplication::focusWidget();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_NE(back, w.entry());
  }
}

TEST(WindowBrowse, TheStatisticsCoverWhatTheFilterLeaves) {
  // The filter remembered from the last run: loud albums only.
  BrowseWindow w(config::BrowseSettings{"name", "year", {"low"}, {}});
  views::StatisticsPage* page = w.openStatistics();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Shown()->Figures.Totals.Albums, 2u);

  // The open band as well, chosen on the all-artists page.
  w.pages->OpenPage(QStringLiteral("All Artists"));
  Settle();
  const auto& chips = w.browser()->Bar()->Chips();
  ASSERT_EQ(chips.size(), 4u);  // the four DR bands; one source has no chip
  chips[3]->Tapped();
  Settle();
  page = w.openStatistics();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Shown()->Figures.Totals.Albums, 3u);

  // No filter: the whole collection.
  w.pages->OpenPage(QStringLiteral("All Artists"));
  Settle();
  w.browser()->Bar()->Chips()[0]->Tapped();
  w.browser()->Bar()->Chips()[3]->Tapped();
  Settle();
  page = w.openStatistics();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Shown()->Figures.Totals.Albums, 5u);
}

// The sidebar items that look chosen: the selected one, and any the pointer's hover tints.
QStringList itemsLookingChosen(const QMainWindow& window) {
  QStringList labels;
  for (auto* item : window.findChildren<sidebar::SidebarItem*>()) {
    if (item->isVisible() && (item->Selected() || item->HoverAlpha() > 0)) labels << item->Label();
  }
  return labels;
}

// The pointer rests on the artist's sidebar item, which it clicked: after a search asked for by
// key, and after the result opened from it, one entry looks chosen, the selected one. Moving
// the pointer brings the hover back.
TEST(WindowBrowse, OneSidebarEntryLooksChosenAfterASearchFromTheKeyboard) {
  for (const SearchKey& c : kSearchKeys) {
    SCOPED_TRACE(c.what);
    BrowseWindow w;
    sidebar::SidebarItem* opeth = nullptr;
    for (auto* item : w.window.findChildren<sidebar::SidebarItem*>()) {
      if (item->isVisible() && item->Label() == "Opeth") opeth = item;
    }
    ASSERT_NE(opeth, nullptr);
    QTest::mouseMove(opeth, opeth->rect().center());
    QTest::mouseClick(opeth, Qt::LeftButton, {}, opeth->rect().center());
    Settle();
    ASSERT_EQ(w.pages->CurrentPage(), "Opeth");
    QTest::mouseMove(opeth, opeth->rect().center() + QPoint(1, 0));
    ASSERT_TRUE(core::WaitOnUiUntil([&] { return opeth->IsHovered() && opeth->HoverAlpha() == 1; }, 5000));
    auto settlesOn = [&w](const QStringList& labels) {
      return core::WaitOnUiUntil([&] { return itemsLookingChosen(w.window) == labels; }, 5000);
    };

    QTest::keyClick(&w.window, c.key, c.modifiers);
    EXPECT_TRUE(settlesOn({"All Artists"})) << itemsLookingChosen(w.window).join(", ").toStdString();

    w.typeSearch(QStringLiteral("t"));
    QTest::keyClick(w.entry(), Qt::Key_Down);
    QTest::keyClick(w.entry(), Qt::Key_Return);
    EXPECT_TRUE(settlesOn({"Talk Talk"})) << itemsLookingChosen(w.window).join(", ").toStdString();

    QTest::mouseMove(opeth, opeth->rect().center() + QPoint(3, 1));
    EXPECT_TRUE(core::WaitOnUiUntil([&] { return opeth->HoverAlpha() == 1; }, 5000));
  }
}

}  // namespace
}  // namespace mirolt::app
