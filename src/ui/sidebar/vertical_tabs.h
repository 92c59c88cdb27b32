#pragma once

#include "core/error.h"
#include "ui/glass_pane/config.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/tab_item.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace mirolt::sidebar {

class SidebarItem;

// The window's navigation: a glass column on the left with the section headers and items, and
// the page of the selected item to its right. In a narrow window the column narrows first
// (SidebarWidthFor), so the page keeps room. The column has a fixed top strip (the headers of
// the ordinary sections), a scrolling middle (their items) and a fixed bottom strip (the pinned
// sections). Items are numbered in section order, then item order.
//
// The widget itself is the finished container; the caller places it. Once built it changes by
// selection, scrolling and hover, and by SetScrollingItems, which refills the scrolling middle;
// to show other sections, build a new one.
//
// From the keyboard, the scrolling middle is one Tab stop (standing on its selected item) and
// each pinned item another; Enter, Return or Space tap the focused item, and Up and Down select
// the item above or below it, across the whole list, as a tap would.
class VerticalTabsController : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScrollBottomMargin = 16;

  VerticalTabsController(std::vector<TabSection> sections, glass::GlassPaneConfigPtr gpc,
                         QWidget* parent = nullptr);

  // Selects the first item whose label equals `label` ignoring letter case, shows its page and
  // scrolls it into view. The hover look leaves the items until the pointer moves, so that only
  // the selected item looks chosen. Fails with "sidebar: no item with label \"…\"" and changes
  // nothing when no item carries that label.
  Result<void> SetSelected(const QString& label);

  // Shows `items` in the scrolling middle instead of the items there (of one ordinary section
  // or several), keeping the headers, the pinned items and the scroll position: a new order or
  // filter of the same collection. They are numbered before the pinned items. Pages no item
  // shows any more are deleted. The selection stays on the item with the same label, else it
  // goes to the first item.
  void SetScrollingItems(std::vector<TabItem> items);

  // What a tap does after the announcement: selects item `index` and shows its page, without
  // scrolling.
  void SelectIndex(int index);

  int ItemCount() const { return static_cast<int>(m_items.size()); }
  // The selected item, or -1 before any selection (no items).
  int SelectedIndex() const { return m_selected; }
  const QString& ItemLabel(int index) const { return m_items.at(index).label; }
  QWidget* ItemContent(int index) const { return m_items.at(index).content; }
  // The page shown now, or null.
  QWidget* ShownContent() const;
  // The widget of item `index`: pinned items always have one, items of the scrolling middle only
  // while they are in view (null otherwise).
  SidebarItem* ItemWidget(int index) const;
  // The scrolling middle, and where item `index` sits in it (-1 for pinned items).
  ItemColumn* Scroll() const { return m_scroll; }
  int ScrollRowOf(int index) const { return m_items.at(index).row; }
  QWidget* Sidebar() const { return m_sidebar; }

 private:
  struct Entry {
    QString label;
    theme::Resource icon;
    std::function<void()> setArtist;
    QWidget* content = nullptr;
    int row = -1;                     // row in the scrolling middle; -1 when pinned
    SidebarItem* pinned = nullptr;    // the widget of a pinned item
  };

  // Adds `item` as the next item: a row of the scrolling middle, or a pinned item with `pinned`
  // as its widget. Its page joins the page area unless it is there already.
  void addEntry(const TabItem& item, SidebarItem* pinned);
  void select(int index);
  void bindRow(int row, SidebarItem* widget);
  // The rows of the scrolling middle, in order.
  std::vector<ItemColumn::Row> rows() const;
  // Gives pinned item `index`'s widget its tap and its steps.
  void bindPinned(int index);
  void scrollToItem(int index);
  std::function<void()> tapAction(int index);
  // Up and Down: selects the item `delta` places from item `index` in the column's order (the
  // scrolling middle, then the pinned strip) as a tap on it would, brings it into view and
  // keeps keyboard focus on it. Stops at either end.
  void step(int index, int delta);
  std::vector<Entry> m_items;
  std::vector<int> m_rowItems;     // row of the scrolling middle → item index
  std::vector<int> m_pinnedItems;  // the pinned items' indices, top to bottom
  int m_selected = -1;
  QWidget* m_contentStack = nullptr;
  ItemColumn* m_scroll = nullptr;
  QWidget* m_sidebar = nullptr;
};

// Builds the navigation for `sections`; `gpc` is the glass configuration of the column. After
// building, item 0 is selected and its page shown; without items the page area is empty.
VerticalTabsController* NewVerticalTabs(std::vector<TabSection> sections,
                                        glass::GlassPaneConfigPtr gpc, QWidget* parent = nullptr);

}  // namespace mirolt::sidebar
