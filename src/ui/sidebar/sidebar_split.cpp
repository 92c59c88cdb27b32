#include "ui/sidebar/sidebar_split.h"

#include <algorithm>

namespace mirolt::sidebar {

int SidebarWidthFor(int total, int full) {
  const int lacking = std::max(0, kSidebarNarrowsBelow - total);
  return std::max(std::min(full, kNarrowSidebarWidth), full - lacking);
}

SidebarSplitLayout::SidebarSplitLayout(QWidget* sidebar, QWidget* parent)
    : ItemLayout(parent), m_sidebar(sidebar) {}

void SidebarSplitLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int sidebarWidth = SidebarWidthFor(rect.width(), layout::MinSizeOf(m_sidebar).width());
  for (QLayoutItem* item : visibleItems()) {
    if (item->widget() == m_sidebar) {
      item->setGeometry(QRect(rect.x(), rect.y(), sidebarWidth, rect.height()));
    } else {
      item->setGeometry(QRect(rect.x() + sidebarWidth, rect.y(), std::max(0, rect.width() - sidebarWidth), rect.height()));
    }
  }
}

QSize SidebarSplitLayout::minimumSize() const {
  QSize page(0, 0);
  QSize sidebar(0, 0);
  for (QLayoutItem* item : visibleItems()) {
    QSize& slot = item->widget() == m_sidebar ? sidebar : page;
    slot = slot.expandedTo(layout::MinSizeOf(item));
  }
  const int sidebarWidth = std::min(sidebar.width(), kNarrowSidebarWidth);
  return {sidebarWidth + page.width(), std::max(sidebar.height(), page.height())};
}

}  // namespace mirolt::sidebar
