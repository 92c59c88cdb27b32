#pragma once

#include "ui/layout/item_layout.h"

namespace mirolt::sidebar {

// Below this window width the sidebar gives up width, one unit for each the window lacks…
inline constexpr int kSidebarNarrowsBelow = 900;
// …down to this width, where labels still read (longer ones wrap).
inline constexpr int kNarrowSidebarWidth = 220;

// The sidebar's width in a window `total` units wide, for a sidebar that wants `full`: all of it
// in a wide window, less in a narrow one, so the page keeps room for its figures.
int SidebarWidthFor(int total, int full);

// The sidebar on the left at SidebarWidthFor its minimum width, full height; every other
// visible child fills the rest.
class SidebarSplitLayout : public layout::ItemLayout {
 public:
  explicit SidebarSplitLayout(QWidget* sidebar, QWidget* parent = nullptr);

 protected:
  QSize arrange(const QRect& rect, Pass pass) const override;

 private:
  QWidget* m_sidebar;
};

}  // namespace mirolt::sidebar
