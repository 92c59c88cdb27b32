#pragma once

#include <QScrollArea>

namespace mirolt::components {

// A frameless scroll area over `content` that fills no background of its own, nor lets its
// viewport or the content fill one, so that the glass beneath shows through. Transparent content
// also makes every visible glass pane repaint in full on each scroll step (Qt blits only opaque
// content, which would leave stale crops). The content follows the area's width; `horizontal`
// says whether content that cannot get that narrow scrolls sideways.
QScrollArea* NewTransparentScroll(QWidget* content, Qt::ScrollBarPolicy horizontal);

}  // namespace mirolt::components
