/*
 * Divides a rectangle between the sidebar, which narrows in small windows, and the pages, which
 * all get the same remaining area.
 */
#include "ui/sidebar/sidebar_split.h"

#include <algorithm>

namespace mirolt::sidebar {

int SidebarWidthFor(int total, int full) {
  const int lacking = std::max(0, kSidebarNarrowsBelow - total);
  // With `full` 286, a total of 860 lacks 40 and gives 246; 800 would give 186, so 220 holds. A
  // `full` already below 220 is never reduced.
  return std::max(std::min(full, kNarrowSidebarWidth), full - lacking);
}

SidebarSplitLayout::SidebarSplitLayout(QWidget* sidebar, QWidget* parent)
    : ItemLayout(parent), m_sidebar(sidebar) {}

QSize SidebarSplitLayout::arrange(const QRect& rect, Pass pass) const {
  QList<QLayoutItem*> sidebar;
  QList<QLayoutItem*> pages;
  for (QLayoutItem* item : visibleItems()) (item->widget() == m_sidebar ? sidebar : pages).append(item);
  const QSize sidebarMin = layout::LargestMinOf(sidebar);
  const QSize pageMin = layout::LargestMinOf(pages);

  const int sidebarWidth = SidebarWidthFor(rect.width(), sidebarMin.width());
  for (QLayoutItem* item : sidebar) place(pass, item, QRect(rect.x(), rect.y(), sidebarWidth, rect.height()));
  const QRect page(rect.x() + sidebarWidth, rect.y(), std::max(0, rect.width() - sidebarWidth), rect.height());
  for (QLayoutItem* item : pages) place(pass, item, page);
  // The minimum counts the sidebar at its narrowest; its full width here would keep the window
  // from shrinking that far.
  return {std::min(sidebarMin.width(), kNarrowSidebarWidth) + pageMin.width(),
          std::max(sidebarMin.height(), pageMin.height())};
}

}  // namespace mirolt::sidebar
