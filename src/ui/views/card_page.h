#pragma once

#include <QList>
#include <QScrollArea>
#include <QWidget>

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

// The narrowest a card gets beside another on the settings and about pages; in less width the
// cards of a row stack.
inline constexpr int kCardColumnMinWidth = 360;

// A page of glass cards: `column` in a transparent scroll container that scrolls vertically
// only. Every scroll step re-renders the glass of `cards`, so each crop follows its card's new
// place over the background.
QScrollArea* NewCardScrollPage(QWidget* column, const QList<components::Card*>& cards);

// Puts the controls under `root` that Tab can reach into the Tab order in the order the page
// reads: depth first, each container's children in the order its layout shows them. Controls
// added later (thumbnails arriving from a task) join the window's order at its end, so whoever
// adds them calls this again.
void ChainTabOrderIn(QWidget* root);

}  // namespace mirolt::views
