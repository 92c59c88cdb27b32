#pragma once

#include <QRect>
#include <QSize>

namespace mirolt::components {

// Card spacing in units: the outer margin around header and content, the gap under a non-empty
// header, the back button's left edge and its extra drop, and the gap between back button and
// title.
inline constexpr int kCardPadding = 8;
inline constexpr int kCardHeaderGap = 8;
inline constexpr int kCardBackButtonX = 12;
inline constexpr int kCardBackButtonDrop = 4;
inline constexpr int kCardBackButtonGap = 8;

// The minimum sizes of a card's parts; the flag of an absent part is false.
struct CardParts {
  bool hasTitle = false;
  QSize title;
  bool hasSubtitle = false;
  QSize subtitle;
  bool hasBackButton = false;
  QSize backButton;
  bool hasContent = false;
  QSize content;
};

// Where a card of `size` puts its parts, and the card's minimum size. The one place that holds
// the card's arithmetic, so placing and measuring cannot drift apart. An absent part gets an
// empty rect.
struct CardGeometry {
  QRect backButton;
  QRect title;
  QRect subtitle;
  QRect content;
  QSize minSize;
};

CardGeometry ComputeCardGeometry(const CardParts& parts, const QSize& size);

}  // namespace mirolt::components
