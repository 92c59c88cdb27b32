#include "ui/layout/box_layout.h"

#include "ui/theme/theme.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

int BoxLayout::padding() const {
  return static_cast<int>(std::lround(theme::ThemeSize(parentWidget(), theme::SizeNamePadding)));
}

void BoxLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return;
  const bool vertical = m_orientation == Qt::Vertical;
  const int pad = padding();

  const int spacers = static_cast<int>(std::count_if(items.begin(), items.end(), isSpacer));
  const int used = vertical ? minimumSize().height() : minimumSize().width();
  const int total = vertical ? rect.height() : rect.width();
  const int extra = spacers > 0 ? std::max(0, total - used) : 0;

  int pos = vertical ? rect.y() : rect.x();
  int spacerIndex = 0;
  for (QLayoutItem* item : items) {
    if (isSpacer(item)) {
      // Spread the left-over length so the spacers add up to it exactly.
      const int length = extra * (spacerIndex + 1) / spacers - extra * spacerIndex / spacers;
      ++spacerIndex;
      item->setGeometry(vertical ? QRect(rect.x(), pos, rect.width(), length)
                                 : QRect(pos, rect.y(), length, rect.height()));
      pos += length;
      continue;
    }
    const QSize min = MinSizeOf(item);
    const int length = vertical ? min.height() : min.width();
    item->setGeometry(vertical ? QRect(rect.x(), pos, rect.width(), length)
                               : QRect(pos, rect.y(), length, rect.height()));
    pos += length + pad;
  }
}

QSize BoxLayout::minimumSize() const {
  const QList<QLayoutItem*> items = visibleItems();
  if (items.isEmpty()) return {0, 0};
  const bool vertical = m_orientation == Qt::Vertical;
  // Padding goes between the children that are not spacers.
  const int spacers = static_cast<int>(std::count_if(items.begin(), items.end(), isSpacer));
  const int solid = static_cast<int>(items.size()) - spacers;
  int along = solid > 1 ? padding() * (solid - 1) : 0;
  int across = 0;
  for (QLayoutItem* item : items) {
    if (isSpacer(item)) continue;
    const QSize min = MinSizeOf(item);
    along += vertical ? min.height() : min.width();
    across = std::max(across, vertical ? min.width() : min.height());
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
