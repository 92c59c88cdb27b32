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
  return scroll;
}

}  // namespace mirolt::components
