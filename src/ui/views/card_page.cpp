/*
 * Builds scrolling pages of glass cards and links a page's Tab stops: one function walks the
 * widget tree and chains what it finds, the other wires both scroll bars to the cards' glass.
 */
#include "ui/views/card_page.h"

#include "ui/components/card.h"
#include "ui/components/transparent_scroll.h"

#include <QPointer>
#include <QScrollBar>

namespace mirolt::views {

namespace {

void collectTabStops(QWidget* widget, QList<QWidget*>& stops) {
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // A child window keeps a Tab chain of its own, so its whole subtree is left out.
    if (!w || w->isWindow()) continue;
    // A widget with a focus proxy hands its focus on, so it is no stop itself.
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) stops.append(w);
    collectTabStops(w, stops);
  }
}

}  // namespace

void ChainTabOrderIn(QWidget* root) {
  QList<QWidget*> stops;
  collectTabStops(root, stops);
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QScrollArea* NewCardScrollPage(QWidget* column, const QList<components::Card*>& cards) {
  // Cards never shrink below what their headers need; a narrow window scrolls sideways rather
  // than cutting the right-hand cards off.
  QScrollArea* scroll = components::NewTransparentScroll(column, Qt::ScrollBarAsNeeded);

  // Guarded pointers let a card be deleted before the page: its entry turns null and is skipped.
  QList<QPointer<components::Card>> guarded;
  for (components::Card* card : cards) guarded.append(card);
  auto refreshGlass = [guarded] {
    for (const QPointer<components::Card>& card : guarded) {
      if (card) card->RefreshGlass();
    }
  };
  QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, refreshGlass);
  QObject::connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, scroll, refreshGlass);
  return scroll;
}

}  // namespace mirolt::views
