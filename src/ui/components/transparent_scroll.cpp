#include "ui/components/transparent_scroll.h"

namespace mirolt::components {

QScrollArea* NewTransparentScroll(QWidget* content, Qt::ScrollBarPolicy horizontal) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(horizontal);
  scroll->setWidget(content);
  // setWidget turns the content's fill on.
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  // The page scrolls with the wheel, the bar and the keys of whatever inside holds the focus (and
  // follows the focus down the page); a Tab stop of its own would show nothing and do nothing.
  scroll->setFocusPolicy(Qt::NoFocus);
  return scroll;
}

}  // namespace mirolt::components
