#include "ui/views/albums_by_artist_view.h"

#include "core/dispatch.h"
#include "ui/canvas/image_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/components/virtual_list.h"
#include "ui/views/album_row.h"
#include "views/album_view_fixtures.h"
#include "support/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace mirolt::views {
namespace {

using albumtest::MakeAlbum;

// The artist page of one artist with `count` albums with covers, newest first by title "T<n>",
// in an active window, before any cover has been decoded.
struct KeysFixture {
  albumtest::GlassWindow glass;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  AlbumsByArtistPage* page;

  explicit KeysFixture(int count) : domain(albumtest::LoadedDomain(albums(count))) {
    page = AlbumsByArtistView(glass.gpc, domain, nullptr);
    // A window that can become active, so that focus moves as on a desktop.
    glass.window->setAttribute(Qt::WA_DontShowOnScreen, false);
    glass.Place(page);
    glass.window->activateWindow();
    QApplication::processEvents();
    domain->SetSelectedArtist("Åsa");
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }

  static api::AlbumList albums(int count) {
    api::AlbumList list;
    for (int i = 0; i < count; ++i) {
      list.Albums.push_back(MakeAlbum("id" + std::to_string(i), "Åsa", "T" + std::to_string(i), 1990 + i, i + 1));
    }
    return list;
  }

  components::ClickableLabel* captionOf(int index) const {
    auto* row = static_cast<AlbumRow*>(page->AlbumList()->RowWidgetFor(index));
    return row ? albumtest::FindDescendant<components::ClickableLabel>(row->Content()) : nullptr;
  }
  bool hasCover(int index) const {
    auto* row = static_cast<AlbumRow*>(page->AlbumList()->RowWidgetFor(index));
    return row && row->Content()->Cover()->Picture() != nullptr;
  }
};

TEST(AlbumKeys, CaptionKeepsKeyboardFocusWhenItsCoverArrives) {
  KeysFixture f(3);
  ASSERT_FALSE(f.hasCover(0));
  test::PressKey(f.glass.window, Qt::Key_Tab);
  f.captionOf(0)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(f.captionOf(0)->FocusRingShown());
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return f.hasCover(0); }));
  auto* focused = qobject_cast<components::ClickableLabel*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, f.captionOf(0));
  EXPECT_EQ(focused->Text(), QStringLiteral("T2 [1992]"));
  EXPECT_TRUE(focused->FocusRingShown());
}

TEST(AlbumKeys, EnterOnACaptionOpensItsAlbumAsATapDoes) {
  KeysFixture f(3);
  test::PressKey(f.glass.window, Qt::Key_Tab);
  ASSERT_NE(f.captionOf(1), nullptr);
  f.captionOf(1)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(f.captionOf(1)->hasFocus());
  test::PressKey(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(f.domain->GetSelectedAlbumID(), "id1");
  EXPECT_FALSE(f.page->ShowsAlbumList());
}

TEST(AlbumKeys, TabWalksTheCaptionsNewestFirstIntoView) {
  KeysFixture f(12);
  components::VirtualList* list = f.page->AlbumList();
  // From the artist card's back button, Tab goes to the sort button, then into the top row.
  test::PressKey(f.glass.window, Qt::Key_Tab);
  f.page->ArtistCard()->BackButton()->setFocus(Qt::TabFocusReason);
  test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.page->SortButton());
  test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
  // The focused caption's title and whether its row lies wholly in the list's view.
  auto focusedCaption = [&] {
    auto* caption = qobject_cast<components::ClickableLabel*>(QApplication::focusWidget());
    if (!caption) return QString();
    const bool inView = list->viewport()->rect().contains(
        caption->mapTo(list->viewport(), QPoint(0, caption->height() - 1)));
    return caption->Text() + (inView ? "" : " (out of view)");
  };
  std::vector<QString> visited{focusedCaption()};
  for (int i = 0; i < 6; ++i) {
    test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(focusedCaption());
  }
  test::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  visited.push_back(focusedCaption());
  EXPECT_EQ(visited, (std::vector<QString>{"T11 [2001]", "T10 [2000]", "T9 [1999]", "T8 [1998]",
                                           "T7 [1997]", "T6 [1996]", "T5 [1995]", "T6 [1996]"}));
  EXPECT_GT(list->ScrollOffset(), 0);

  // Scrolled far away, the focused row is reused; the list keeps the focus and shows it.
  list->SetScrollOffset(list->verticalScrollBar()->maximum());
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_TRUE(list->FocusRingShown());
  // Tab from the list goes on into its top row in view.
  const int top = list->ScrollOffset() / (kAlbumRowHeight + list->RowGap());
  test::PressKey(list, Qt::Key_Tab);
  EXPECT_EQ(focusedCaption(), QStringLiteral("T%1 [%2]").arg(11 - top).arg(2001 - top));

  // Back to the top, Backtab from the first caption leaves the list for the sort button, and
  // then the back button.
  list->SetScrollOffset(0);
  f.captionOf(0)->setFocus(Qt::TabFocusReason);
  test::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.page->SortButton());
  test::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.page->ArtistCard()->BackButton());
}

}  // namespace
}  // namespace mirolt::views
