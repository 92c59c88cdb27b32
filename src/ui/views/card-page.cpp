#include "ui/views/card-page.h"

#include "ui/components/card.h"

#include <QPointer>
#include <QScrollBar>

namespace mirolt::views {

QScrollArea* NewCardScrollPage(QWidget* column, const QList<components::Card*>& cards) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setWidget(column);
  // setWidget turns the fill on; glass needs every pane repainted on a scroll, which Qt only
  // does for transparent content.
  column->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);

  QList<QPointer<components::Card>> guarded;
  for (components::Card* card : cards) guarded.append(card);
  QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, [guarded] {
    for (const QPointer<components::Card>& card : guarded) {
      if (card) card->RefreshGlass();
    }
  });
  return scroll;
}

}  // namespace mirolt::views
