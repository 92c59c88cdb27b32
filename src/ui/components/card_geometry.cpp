#include "ui/components/card_geometry.h"

#include <algorithm>

namespace mirolt::components {

CardGeometry ComputeCardGeometry(const CardParts& parts, const QSize& size) {
  CardGeometry g;
  const int titleH = parts.hasTitle ? parts.title.height() : 0;
  const int subtitleH = parts.hasSubtitle ? parts.subtitle.height() : 0;
  const int textH = titleH + subtitleH;
  int headerH = textH;

  // The back button sits left of the title, centred on the header and dropped a little; the
  // title and subtitle start after it. Without any header text it still gets its place at the
  // top left, so the way back never depends on what the header says.
  int titleX = kCardPadding;
  int minW = 0;
  if (parts.hasBackButton) {
    const QSize b = parts.backButton;
    const int y = textH > 0 ? qRound((textH - b.height()) * 0.5) + kCardPadding + kCardBackButtonDrop
                            : kCardPadding;
    g.backButton = QRect(kCardBackButtonX, y, b.width(), b.height());
    titleX = b.width() + kCardBackButtonGap + kCardPadding;
    // The header is at least as tall as the button reaches, so the content never slides under it.
    headerH = textH == 0 ? b.height()
                         : std::max(textH, g.backButton.bottom() + 1 - kCardPadding - kCardHeaderGap);
    minW = kCardBackButtonX + b.width() + kCardPadding;
  }
  if (parts.hasTitle) {
    g.title = QRect(titleX, kCardPadding, size.width() - titleX - kCardPadding, titleH);
    minW = std::max(minW, titleX + parts.title.width() + kCardPadding);
  }
  if (parts.hasSubtitle) {
    g.subtitle = QRect(titleX, kCardPadding + titleH, size.width() - titleX - kCardPadding,
                       subtitleH);
    minW = std::max(minW, titleX + parts.subtitle.width() + kCardPadding);
  }

  const int contentTop = headerH > 0 ? headerH + kCardHeaderGap + kCardPadding : kCardPadding;
  if (parts.hasContent) {
    g.content = QRect(kCardPadding, contentTop, size.width() - 2 * kCardPadding,
                      size.height() - contentTop - kCardPadding);
    g.minSize = QSize(std::max(minW, parts.content.width() + 2 * kCardPadding),
                      contentTop + parts.content.height() + kCardPadding);
  } else {
    g.minSize = QSize(minW, headerH + 2 * kCardPadding);
  }
  return g;
}

}  // namespace mirolt::components
