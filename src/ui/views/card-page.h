#pragma once

#include <QList>
#include <QScrollArea>
#include <QWidget>

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

// Width of the left card in every row of the settings and about pages.
inline constexpr float settingsCardSizeW = 460;

// A page of glass cards: `column` in a transparent scroll container that scrolls vertically
// only. Every scroll step re-renders the glass of `cards`, so each crop follows its card's new
// place over the background.
QScrollArea* NewCardScrollPage(QWidget* column, const QList<components::Card*>& cards);

}  // namespace mirolt::views
