/*
 * Checks the card's layout arithmetic on its own first, through ComputeCardGeometry, and then real
 * Card widgets: their parts, the ways to go back, the header texts and the replacement of the
 * content. The widget tests show the card at a given size and compare the positions of its
 * children, delivering posted events by hand where a layout or a deletion is deferred. Ways to go
 * back are observed through a callback that counts calls or records names. The header gets its
 * final style when the card is first shown, so tests that look at text size or colour depend on
 * that step.
 */
#include "ui/components/card.h"

#include "components/widget_probe.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/theme.h"
#include "support/input.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirolt::components {
namespace {

// The card keeps a margin of 8 and a gap of 8 between header and content, while title and subtitle
// touch. For title, subtitle and content the least height is 8 + 30 + 20 + 8 + 50 + 8 = 124, and
// the least width comes from the widest part, 150 + 16 = 166. The content takes what is left of
// the area: below a title it starts at 8 + 30 + 8 = 46 and is 200 - 46 - 8 = 146 high.
TEST(CardGeometry, PlacesPartsAndMeasuresWithTheSameArithmetic) {
  const QSize area(300, 200);
  // A back button has 4 units on either side, so it starts at x = 12 and a 40 wide one puts the
  // title at 56. Its y is 12 plus half the difference between the text height and its own: 12 +
  // (50 - 36) / 2 = 19 beside both texts, and 12 + (20 - 36) / 2 = 4 beside a subtitle alone,
  // where its lower edge at 40 sets the least height. Without any text it has a row of its own at
  // y = 8.
  struct Case {
    const char* name;
    CardParts parts;
    QSize minSize;
    QRect back, title, subtitle, content;
  } const cases[] = {
      {"content only", {.hasContent = true, .content = {100, 50}}, {116, 66},
       {}, {}, {}, {8, 8, 284, 184}},
      {"title and content",
       {.hasTitle = true, .title = {120, 30}, .hasContent = true, .content = {100, 50}},
       {136, 104}, {}, {8, 8, 284, 30}, {}, {8, 46, 284, 146}},
      {"title beside back button",
       {.hasTitle = true, .title = {120, 30}, .hasBackButton = true, .backButton = {40, 36},
        .hasContent = true, .content = {100, 50}},
       {184, 104}, {12, 9, 40, 36}, {56, 8, 236, 30}, {}, {8, 46, 284, 146}},
      {"title and subtitle",
       {.hasTitle = true, .title = {120, 30}, .hasSubtitle = true, .subtitle = {150, 20},
        .hasContent = true, .content = {100, 50}},
       {166, 124}, {}, {8, 8, 284, 30}, {8, 38, 284, 20}, {8, 66, 284, 126}},
      {"subtitle beside back button",
       {.hasTitle = true, .title = {60, 30}, .hasSubtitle = true, .subtitle = {150, 20},
        .hasBackButton = true, .backButton = {40, 36}},
       {214, 66}, {12, 19, 40, 36}, {56, 8, 236, 30}, {56, 38, 236, 20}, {}},
      {"back button without title",
       {.hasBackButton = true, .backButton = {40, 36}, .hasContent = true, .content = {100, 50}},
       {116, 110}, {12, 8, 40, 36}, {}, {}, {8, 52, 284, 140}},
      {"subtitle only beside back button",
       {.hasSubtitle = true, .subtitle = {150, 20}, .hasBackButton = true, .backButton = {40, 36}},
       {214, 40}, {12, 4, 40, 36}, {}, {56, 8, 236, 20}, {}},
      {"header without content", {.hasTitle = true, .title = {120, 30}}, {136, 46},
       {}, {8, 8, 284, 30}, {}, {}},
  };
  for (const Case& c : cases) {
    const CardGeometry g = ComputeCardGeometry(c.parts, area);
    EXPECT_EQ(g.minSize, c.minSize) << c.name;
    EXPECT_EQ(g.backButton, c.back) << c.name;
    EXPECT_EQ(g.title, c.title) << c.name;
    EXPECT_EQ(g.subtitle, c.subtitle) << c.name;
    EXPECT_EQ(g.content, c.content) << c.name;
  }
}

// The widget has no parent; each test hands it to a card and never deletes it itself. Its minimum
// size is what the card's own minimum grows from.
QWidget* sizedContent(QSize min) {
  auto* w = new QWidget;
  w->setMinimumSize(min);
  return w;
}

TEST(Card, WithoutConfigurationUsesEmptyGlass) {
  Card card("", "", sizedContent({100, 50}), nullptr, nullptr);
  test::ShowAt(card, {300, 200});
  auto* glass = test::ChildOf<glass::GlassPane>(&card);
  EXPECT_FALSE(glass->Config()->TintColor.has_value());
  EXPECT_EQ(glass->Config()->CornerRadius, 16);
  auto* border = test::ChildOf<canvas::RectangleObject>(&card);
  EXPECT_EQ(border->CornerRadius(), 16);
  EXPECT_EQ(border->StrokeWidth(), 0.5f);
  EXPECT_EQ(border->StrokeColor(), theme::ThemeColor(&card, theme::ColorNameShadow));
  EXPECT_EQ(card.BackButton(), nullptr);
  // The list is compared in order, and neither header nor back button is in it when the texts are
  // empty and there is no callback.
  EXPECT_EQ(card.Objects(), (QList<QWidget*>{glass, border, card.Content()}));
  // 100 + 16 by 50 + 16, the same sum as the "content only" case above.
  EXPECT_EQ(card.minimumSizeHint(), QSize(116, 66));
  EXPECT_EQ(card.Content()->geometry(), QRect(8, 8, 284, 184));
  card.RefreshGlass();  // nothing to follow yet; must not disturb anything
}

TEST(Card, BackButtonSitsLeftOfTheTitleAndCallsBack) {
  int backs = 0;
  Card card("Artist", "3 albums", sizedContent({100, 50}), glass::EmptyGlassPaneConfig(),
            [&] { ++backs; });
  test::ShowAt(card, {400, 300});
  AeroButton* back = card.BackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->geometry().topLeft().x(), 12);
  EXPECT_EQ(back->size(), back->minimumSizeHint());
  // 12 before the button and 4 after it make 16, so a button 40 wide puts both texts at x = 56.
  EXPECT_EQ(card.TitleHeader()->x(), back->width() + 16);
  EXPECT_EQ(card.SubtitleHeader()->x(), back->width() + 16);
  back->OnTapped();
  EXPECT_EQ(backs, 1);

  // The callback alone decides whether there is a back button; empty texts do not remove it.
  Card untitled("", "", sizedContent({10, 10}), nullptr, [] {});
  test::ShowAt(untitled, {200, 100});
  ASSERT_NE(untitled.BackButton(), nullptr);
  EXPECT_TRUE(untitled.Objects().contains(untitled.BackButton()));
  // Without a title the way back stays: the button keeps its size at the top left, above the
  // content.
  EXPECT_EQ(untitled.BackButton()->size(), untitled.BackButton()->minimumSizeHint());
  EXPECT_EQ(untitled.BackButton()->pos(), QPoint(12, 8));
  // QRect::bottom() is y + height - 1, so content that starts right at the button's lower edge
  // passes as well.
  EXPECT_GT(untitled.Content()->y(), untitled.BackButton()->geometry().bottom());
}

// The back keys and the mouse's back button go back while the card is on screen in the active
// window, and do nothing once it is hidden.
TEST(Card, BackKeysAndTheMouseBackButtonGoBack) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> press;
  } const cases[] = {
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"Alt+Left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
      {"Backspace", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }},
      {"mouse back button", [](QWidget* w) { test::Click(w, Qt::BackButton); }},
  };
  for (const Case& c : cases) {
    // A new window for each case takes its card with it at the end of the round, so no earlier
    // card is left to answer the next press.
    QWidget window;
    window.resize(400, 300);
    int backs = 0;
    auto* card = new Card("", "", sizedContent({100, 50}), nullptr, [&] { ++backs; }, &window);
    card->resize(400, 300);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // The keys count only in the active window, so the press has to wait for activation. A failed
    // ASSERT ends the whole test, not just this case.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.name;

    // The press goes to the content, not to the card, so going back must work when a child of the
    // card receives the event.
    c.press(card->Content());
    EXPECT_EQ(backs, 1) << c.name;
    card->hide();
    // The content is hidden along with the card, so this press goes to the window itself, which is
    // still on screen.
    c.press(&window);
    EXPECT_EQ(backs, 1) << c.name << " while hidden";
  }
}

// One press of the mouse's back button goes back once, through the newest card on screen in the
// window that got it: not through a card left hidden (a replaced page), one in another window,
// or one already gone.
TEST(Card, TheMouseBackButtonGoesBackOnceThroughTheCardOnScreen) {
  QWidget window;
  QWidget other;
  window.resize(400, 300);
  other.resize(400, 300);
  std::vector<std::string> backs;
  // The callback copies name because the parameter is gone once backCard returns, while backs is
  // taken by reference so that all cards write to one list. Cards made before their window is
  // shown appear with it; one added later needs its own show().
  const auto backCard = [&](const char* name, QWidget* parent) {
    auto* card = new Card("", "", sizedContent({100, 50}), nullptr, [&backs, name] { backs.push_back(name); }, parent);
    card->resize(400, 300);
    return card;
  };
  // The order of creation matters: the three cards that follow are all newer than this one, and
  // each must be passed over for its own reason, being hidden, in another window or deleted.
  Card* shown = backCard("shown", &window);
  Card* hidden = backCard("hidden", &window);
  backCard("other window", &other);
  delete backCard("deleted", &window);
  window.show();
  other.show();
  hidden->hide();

  test::Click(shown->Content(), Qt::BackButton);
  EXPECT_EQ(backs, (std::vector<std::string>{"shown"}));

  // Two cards on screen: the newer one goes back, once.
  backCard("newer", &window)->show();
  // The click still lands on the older card's content, so the choice follows the age of the cards,
  // not the widget that was hit.
  test::Click(shown->Content(), Qt::BackButton);
  EXPECT_EQ(backs, (std::vector<std::string>{"shown", "newer"}));
}

TEST(Card, RefreshRestylesTheHeader) {
  Card card("Settings", "Application", nullptr, nullptr, nullptr);
  // Looks up the text object anew on each call, so that no pointer from before the refresh is used
  // after it.
  auto textOf = [](QWidget* header) { return test::ChildOf<canvas::TextObject>(header); };
  // Before the first showing the subtitle still has the title's size and colour.
  EXPECT_EQ(textOf(card.SubtitleHeader())->TextSize(), 16);
  EXPECT_EQ(textOf(card.SubtitleHeader())->Color(),
            theme::ThemeColor(nullptr, theme::ColorNameForeground));

  // Shown for the first time: refreshed.
  test::ShowAt(card, {300, 120});
  EXPECT_EQ(textOf(card.SubtitleHeader())->TextSize(), 12);
  EXPECT_EQ(textOf(card.SubtitleHeader())->Color(),
            theme::ThemeColor(nullptr, theme::ColorNameForeground2));
  EXPECT_EQ(textOf(card.TitleHeader())->TextSize(), 16);
  // The new header is placed at once: title at (8, 8), subtitle right under it.
  EXPECT_EQ(card.TitleHeader()->pos(), QPoint(8, 8));
  EXPECT_EQ(card.SubtitleHeader()->pos(), QPoint(8, 8 + card.TitleHeader()->height()));
  EXPECT_TRUE(card.SubtitleHeader()->isVisibleTo(&card));
}

// A card refilled for another item shows the new texts in its refreshed style; an empty
// subtitle leaves its row out and the content moves up, and a card made without a header gains one.
TEST(Card, SetHeaderShowsOtherTextsInTheCardsStyle) {
  Card card("", "", sizedContent({60, 20}), nullptr, nullptr);
  test::ShowAt(card, {300, 160});
  // The content's position without any header, to which the last case, with both texts empty, must
  // return.
  const int bare = card.Content()->y();
  auto textOf = [](QWidget* header) { return test::ChildOf<canvas::TextObject>(header); };
  struct Case {
    QString title;
    QString subtitle;
  } const cases[] = {{"Abba", "Viewing all 9 albums"}, {"Kent", ""}, {"", ""}};
  // All cases run on the same card, so each starts from the header left by the one before: first
  // both texts appear, then the subtitle goes, then the title.
  for (const Case& c : cases) {
    card.SetHeader(c.title, c.subtitle);
    // Layout requests are posted, not carried out at once, and no event loop runs here; without
    // this line the positions below could be those of the previous header.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(card.Title(), c.title);
    EXPECT_EQ(card.TitleHeader()->isVisibleTo(&card), !c.title.isEmpty()) << c.title.toStdString();
    EXPECT_EQ(card.SubtitleHeader()->isVisibleTo(&card), !c.subtitle.isEmpty()) << c.title.toStdString();
    EXPECT_EQ(textOf(card.TitleHeader())->Text(), c.title);
    EXPECT_EQ(textOf(card.SubtitleHeader())->Text(), c.subtitle);
    EXPECT_EQ(textOf(card.SubtitleHeader())->TextSize(), 12) << "the refreshed style";
    const QWidget* lowest = !c.subtitle.isEmpty() ? card.SubtitleHeader() : card.TitleHeader();
    if (c.title.isEmpty()) {
      EXPECT_EQ(card.Content()->y(), bare);
    } else {
      EXPECT_GE(card.Content()->y(), lowest->geometry().bottom()) << c.title.toStdString();
    }
  }
}

// A subtitle longer than the card is wide breaks onto more lines: it neither holds the card
// wider nor ends in "…", and the content moves down under it.
TEST(Card, ALongSubtitleWrapsInANarrowCard) {
  const QString subtitle = QStringLiteral("Change whether the app seeks updates upon startup.");
  Card card("Updates", subtitle, sizedContent({60, 20}), nullptr, nullptr);
  // Shows the card at a size and returns the subtitle's height and the content's y. A new width
  // changes the wrapped height, which may ask for another layout, so several rounds are run before
  // anything is measured.
  auto settle = [&card](QSize size) {
    test::ShowAt(card, size);
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
    return std::pair(card.SubtitleHeader()->height(), card.Content()->y());
  };
  const auto [wideHeight, wideContent] = settle({600, 200});
  const auto [narrowHeight, narrowContent] = settle({120, 200});
  auto* text = test::ChildOf<canvas::TextObject>(card.SubtitleHeader());
  EXPECT_FALSE(text->Elided());
  // The text's preferred width is more than the card's minimum, so the card can be made narrower
  // than the text.
  EXPECT_LT(card.minimumSizeHint().width(), text->sizeHint().width());
  // For a wide height of 20 the bound is 30, which a subtitle left on one line does not reach.
  EXPECT_GE(narrowHeight, 3 * wideHeight / 2) << "more than one line";
  // The content moves by exactly what the subtitle gained: if that grows from 20 to 60, the
  // content starts 40 lower.
  EXPECT_EQ(narrowContent - wideContent, narrowHeight - wideHeight);
  EXPECT_GE(narrowContent, card.SubtitleHeader()->geometry().bottom());
  EXPECT_EQ(settle({600, 200}), std::pair(wideHeight, wideContent)) << "one line again when wide";
}

TEST(Card, SetAndRefreshContentReplacesTheBody) {
  // QPointer becomes null when its widget is destroyed, which lets the last check see the deletion
  // without touching freed memory.
  QPointer<QWidget> placeholder = sizedContent({10, 10});
  Card card("All Artists", "", placeholder, nullptr, nullptr);
  test::ShowAt(card, {300, 200});
  QWidget* body = sizedContent({200, 120});
  card.SetAndRefreshContent(body);
  EXPECT_EQ(card.Content(), body);
  EXPECT_EQ(card.Objects().last(), body);
  // The margin of 8 above the title and the gap of 8 below it. A title 30 high gives 46, which
  // leaves the body 200 - 46 - 8 = 146.
  const int contentTop = card.TitleHeader()->height() + 16;
  EXPECT_EQ(body->geometry(), QRect(8, contentTop, 284, 200 - contentTop - 8));
  EXPECT_EQ(card.minimumSizeHint(), QSize(216, contentTop + 120 + 8));
  // A widget released with deleteLater is destroyed only when this event is delivered, and no
  // event loop runs here to do that.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(placeholder.isNull());
}

}  // namespace
}  // namespace mirolt::components
