/*
 * Places visible items along one axis, measuring and placing in one routine. A first loop gathers
 * each item's length along the axis and the largest extent across it, which give the size returned
 * in both passes. Only the Place pass then hands out geometry, from those same lengths, with the
 * spacers taking what the rect has beyond them.
 */
#include "ui/layout/box_layout.h"

#include <QSpacerItem>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>

namespace mirolt::layout {
namespace {

bool isSpacer(QLayoutItem* item) { return item->spacerItem() != nullptr; }

}  // namespace

BoxLayout::BoxLayout(Qt::Orientation orientation, QWidget* parent)
    : ItemLayout(parent), m_orientation(orientation) {}

void BoxLayout::AddSpacer() {
  addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
  invalidate();
}

QSize BoxLayout::arrange(const QRect& rect, Pass pass) const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const bool vertical = m_orientation == Qt::Vertical;
  const int pad = padding();

  // Children that are not spacers take their minimum length, with padding between them.
  QVarLengthArray<int, 16> lengths;
  int along = 0;
  int across = 0;
  int solid = 0;
  for (QLayoutItem* item : items) {
    const QSize min = isSpacer(item) ? QSize(0, 0) : MinSizeOf(item);
    lengths.append(vertical ? min.height() : min.width());
    along += lengths.back();
    across = std::max(across, vertical ? min.width() : min.height());
    if (!isSpacer(item)) ++solid;
  }
  // Padding is counted between solid items only, so spacers add nothing to the minimum.
  if (solid > 1) along += pad * (solid - 1);

  if (pass == Pass::Place) {
    const int spacers = static_cast<int>(items.size()) - solid;
    // Clamped at zero: in a rect that is too short the spacers collapse and the items run past the
    // far edge instead of shrinking.
    const int extra = spacers > 0 ? std::max(0, (vertical ? rect.height() : rect.width()) - along) : 0;
    int pos = vertical ? rect.y() : rect.x();
    int spacerIndex = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
      int length = lengths[i];
      // Differences of running totals lose nothing to rounding: 10 units over three spacers give
      // 3, 3 and 4.
      if (isSpacer(items[i])) {
        // Spread the left-over length so the spacers add up to it exactly.
        length = extra * (spacerIndex + 1) / spacers - extra * spacerIndex / spacers;
        ++spacerIndex;
      }
      items[i]->setGeometry(vertical ? QRect(rect.x(), pos, rect.width(), length)
                                     : QRect(pos, rect.y(), length, rect.height()));
      // A spacer adds no padding of its own. With lengths 20 and 30 around one spacer, padding 4
      // and 100 units, the spacer gets 46 and the last item starts at 70, ending at the edge.
      pos += length + (isSpacer(items[i]) ? 0 : pad);
    }
  }
  return vertical ? QSize(across, along) : QSize(along, across);
}

QWidget* NewVBox(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new BoxLayout(Qt::Vertical), children, parent);
}

QWidget* NewHBox(std::initializer_list<QWidget*> children, QWidget* parent) {
  return NewContainer(new BoxLayout(Qt::Horizontal), children, parent);
}

}  // namespace mirolt::layout
