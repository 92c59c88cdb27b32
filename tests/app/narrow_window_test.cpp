// The pages in the viewer's own window at 800 × 600 and at its smallest size: the figures the program exists to show
// (the DR badges and the track levels) stay in view rather than being pushed off the right edge, and the pages of
// cards fit the window's width instead of scrolling sideways.

#include "app/browse_window.h"
#include "app/app_metadata.h"
#include "app/live_look.h"
#include "app/main_window.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "tools/mrlt/sample-collection.h"
#include "ui/components/card.h"
#include "ui/canvas/text_object.h"
#include "ui/components/clickable_label.h"
#include "ui/components/filter_chip.h"
#include "ui/components/squircle.h"
#include "ui/components/track_table.h"
#include "ui/components/virtual_list.h"
#include "ui/sidebar/tabs_container.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/browse_bar.h"
#include "ui/views/collection_key_form.h"
#include "ui/views/single_album_view.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirolt::app {
namespace {

constexpr QSize kNarrowWindow{800, 600};

// The badges of a subtree (they carry no meta-object, so they are told apart by type).
std::vector<components::Squircle*> badgesIn(const QWidget* root) {
  // Hidden badges are left out: a widget on a page not on show counts as not visible, so what
  // comes back belongs to the page the user sees.
  std::vector<components::Squircle*> badges;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* badge = dynamic_cast<components::Squircle*>(child); badge && badge->isVisible()) badges.push_back(badge);
  }
  return badges;
}

// `widget` lies whole inside `area`'s visible rectangle, horizontally.
::testing::AssertionResult fitsAcross(const QWidget* widget, const QWidget* area) {
  // Both rectangles are put into the window's coordinates, so a widget nested deep in scrolled
  // content can be compared with the viewport around it. `widget` and `area` must therefore share
  // one window, as mapTo needs an ancestor.
  const QRect rect(widget->mapTo(area->window(), QPoint(0, 0)), widget->size());
  const QRect visible(area->mapTo(area->window(), QPoint(0, 0)), area->size());
  // QRect's right edge is left + width - 1. In a viewport 800 wide at x 0, which covers 0..799, a
  // widget at 700 fits with width 100 (right 799) and fails with 101 (right 800). The width check
  // turns down a widget squeezed to nothing, which would otherwise pass. Vertical position is not
  // looked at, so a row scrolled out below still fits.
  if (rect.left() >= visible.left() && rect.right() <= visible.right() && widget->width() > 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "x " << rect.left() << ".." << rect.right() << " outside "
                                       << visible.left() << ".." << visible.right();
}

// A window of the given size over a small sample collection whose first album is changed to be the
// hardest to fit. The tests build a new one for each size, so no selection, filter or open page
// carries over from one pass to the next.
struct NarrowWindow : WindowWorld {
  explicit NarrowWindow(QSize size) {
    tools::SampleOptions options;
    options.artists = 2;
    options.albums = 6;
    options.coverSize = 32;
    albums = tools::MakeSampleCollection(options);
    // The widest figures a badge has to hold, and a title far longer than the window.
    albums.Albums[0]->AverageDR = -12;
    // Both figures take three characters, and 105 still fits the signed byte. The album is altered
    // before UpdateCollection, so the pages are given these values from the start.
    albums.Albums[0]->MaximumDR = 105;
    albums.Albums[0]->Album = std::string(40, 'W') + " of a very long album title";
    pages = BuildWindowContent(window, cfg, domain).Look->Pages();
    // Without a minimum set by hand, Qt's layout would hold the window at the least size its
    // content asks for, and a smaller resize would not take hold.
    window.setMinimumSize(kMinimumWindowSize);
    window.resize(size);
    window.show();
    domain->UpdateCollection(&albums);
    // The condition never holds, so this runs the event loop for the whole time given, leaving
    // background work a chance to deliver before the layouts settle.
    core::WaitOnUiUntil([] { return false; }, 200);
    Settle();
  }

  views::AlbumsByArtistPage* artistPage() const {
    for (auto* page : window.findChildren<views::AlbumsByArtistPage*>()) return page;
    return nullptr;
  }
};

TEST(NarrowWindow, TheArtistPageKeepsItsDrBadgesInView) {
  for (QSize size : {kNarrowWindow, kMinimumWindowSize}) {
    SCOPED_TRACE(size.width());
    NarrowWindow w(size);
    // Were the window larger than asked, the checks below would pass without testing the narrow
    // case.
    ASSERT_EQ(w.window.size(), size);
    // The first album's artist is chosen because that album has the widest figures.
    w.domain->SetSelectedArtist(w.albums.Albums[0]->Artist);
    Settle();
    views::AlbumsByArtistPage* page = w.artistPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    components::VirtualList* list = page->AlbumList();
    ASSERT_NE(list, nullptr);
    QWidget* viewport = list->viewport();
    const auto badges = badgesIn(viewport);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_GE(badges.size(), 3u);
    for (const components::Squircle* badge : badges) {
      EXPECT_TRUE(fitsAcross(badge, viewport)) << int(badge->Value());
      // Being in view is not enough: a badge squeezed below its minimum hint would fit across yet
      // cut its figure.
      EXPECT_EQ(badge->size(), badge->minimumSizeHint()) << int(badge->Value());
    }
  }
}

TEST(NarrowWindow, TheAlbumPageKeepsTheTrackFiguresInViewAndTheTitleInTheWindow) {
  for (QSize size : {kNarrowWindow, kMinimumWindowSize}) {
    SCOPED_TRACE(size.width());
    NarrowWindow w(size);
    const api::AlbumPtr& album = w.albums.Albums[0];
    w.domain->SetSelectedArtist(album->Artist);
    Settle();
    views::AlbumsByArtistPage* page = w.artistPage();
    ASSERT_NE(page, nullptr);
    // A tap on the album's caption in the list.
    components::ClickableLabel* caption = nullptr;
    // The caption is matched by the start of its text, so the label may hold more after the title.
    for (auto* label : page->AlbumList()->findChildren<components::ClickableLabel*>()) {
      if (label->isVisible() && label->Text().startsWith(QString::fromStdString(album->Album))) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    // The handler is copied before the call, so it stays alive even if the tap does away with the
    // label that owns it.
    const auto tap = caption->OnTap;
    tap();
    Settle();
    views::SingleAlbumPage* albumPage = page->SingleAlbum();
    ASSERT_TRUE(albumPage->isVisible());
    ASSERT_NE(albumPage->Scroll(), nullptr);

    QScrollArea* scroll = albumPage->Scroll();
    // A scroll area's range is the content's width less the viewport's, and not below 0: content
    // 820 wide in a viewport of 800 would give 20.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the page is wider than the window";
    components::TrackTable* table = nullptr;
    for (QWidget* child : albumPage->AlbumCard()->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<components::TrackTable*>(child)) table = found;
    }
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->TrackRows().empty());
    for (QWidget* row : table->TrackRows()) {
      // Counts the items of the row's layout from 0, so 2, 3 and 4 are checked and the first two
      // are left out. Each of the three has to hold a widget, as its pointer is used unchecked.
      for (int column = 2; column < 5; ++column) {
        EXPECT_TRUE(fitsAcross(row->layout()->itemAt(column)->widget(), scroll->viewport())) << "column " << column;
      }
    }
    EXPECT_TRUE(fitsAcross(albumPage->AlbumCard(), scroll->viewport()));
    // The header is checked apart from the card, since a long title could make it reach past a
    // card that itself fits.
    EXPECT_TRUE(fitsAcross(albumPage->AlbumCard()->TitleHeader(), scroll->viewport()));
  }
}

// The visible scroll area that holds a card titled `title`.
QScrollArea* pageWithCard(const QWidget& window, const QString& title) {
  for (auto* scroll : window.findChildren<QScrollArea*>()) {
    // Pages not on show may hold a card of the same title, and a scroll area may have no content
    // widget yet; both are skipped. Null comes back when no card matches.
    if (!scroll->isVisible() || !scroll->widget()) continue;
    for (auto* card : scroll->widget()->findChildren<components::Card*>()) {
      if (card->Title() == title) return scroll;
    }
  }
  return nullptr;
}

TEST(NarrowWindow, TheCardPagesFitTheirWidthWithoutScrollingSideways) {
  for (QSize size : {kMinimumWindowSize, QSize(1000, 700), QSize(1400, 900)}) {
    // One string serves as the page's name in OpenPage and as the title of the card that proves
    // the page is open.
    for (const QString page : {QStringLiteral("Settings"), QStringLiteral("About")}) {
      SCOPED_TRACE(testing::Message() << size.width() << " " << page.toStdString());
      NarrowWindow w(size);
      w.pages->OpenPage(page);
      Settle();
      QScrollArea* scroll = pageWithCard(w.window, page);
      ASSERT_NE(scroll, nullptr);
      for (auto* card : scroll->widget()->findChildren<components::Card*>()) {
        EXPECT_TRUE(fitsAcross(card, scroll->viewport())) << card->Title().toStdString();
      }
      EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
      EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
    }
  }
}

// The longest count the grid's header shows, albums and artists both narrowed, stays whole.
TEST(NarrowWindow, TheGridsCountShowsWholeWithAFilterOn) {
  for (QSize size : {kMinimumWindowSize, QSize(1400, 900)}) {
    SCOPED_TRACE(size.width());
    NarrowWindow w(size);
    views::BrowseBar* bar = nullptr;
    for (auto* candidate : w.window.findChildren<views::BrowseBar*>()) {
      if (candidate->isVisible()) bar = candidate;
    }
    ASSERT_NE(bar, nullptr);
    // Chips are tapped one after another, and the text is read before each tap, so tapping stops
    // as soon as the count names artists too.
    for (components::FilterChip* chip : bar->Chips()) {
      if (bar->CountText().contains(QStringLiteral("artists"))) break;
      chip->Tapped();
      Settle();
    }
    // Shows that a filter took hold; if no tap had narrowed the grid, the check on the long count
    // would say nothing.
    ASSERT_TRUE(bar->CountText().contains(QStringLiteral(" of "))) << bar->CountText().toStdString();
    const canvas::TextObject* count = bar->Count();
    EXPECT_FALSE(count->Elided());
    // The width is compared with the size hint as well, so the test does not rest on the text's
    // own report that it was not shortened.
    EXPECT_GE(count->width(), count->sizeHint().width()) << count->Text().toStdString();
    EXPECT_TRUE(fitsAcross(count, bar));
  }
}

// The key screen's form, its hint line included, stays inside the page's card.
TEST(NarrowWindow, TheKeyScreenFitsItsCard) {
  for (QSize size : {kMinimumWindowSize, QSize(1400, 900)}) {
    SCOPED_TRACE(size.width());
    NarrowWindow w(size);
    // The state is changed after the collection has been handed over, so the form appears in a
    // window that is already built and laid out.
    w.domain->SetCollectionState(collection::CollectionStateEnterKey);
    Settle();
    views::CollectionKeyForm* form = nullptr;
    for (auto* candidate : w.window.findChildren<views::CollectionKeyForm*>()) {
      if (candidate->isVisible()) form = candidate;
    }
    ASSERT_NE(form, nullptr);
    // Climbs from the form to the nearest card around it, however many containers lie between, and
    // ends with null at the top if there is none.
    QWidget* card = form->parentWidget();
    while (card && !qobject_cast<components::Card*>(card)) card = card->parentWidget();
    ASSERT_NE(card, nullptr);
    for (QWidget* part : form->findChildren<QWidget*>()) {
      // Hidden parts are skipped, since a layout gives them no place and their geometry means
      // nothing.
      if (part->isVisible()) EXPECT_TRUE(fitsAcross(part, card)) << part->metaObject()->className();
    }
  }
}

}  // namespace
}  // namespace mirolt::app
