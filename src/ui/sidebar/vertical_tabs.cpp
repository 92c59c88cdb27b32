/*
 * Runs a sidebar column and the page area it controls, by pointer, keyboard or label. Items enter
 * through addEntry, which files each one as a pinned widget or as a row of ItemColumn; m_rowItems
 * and m_pinnedItems lead from a place in the column back to m_items. select puts a choice into
 * effect: it updates the marks, the list's current row and the visible page. Keyboard steps go
 * through the target widget's Tapped, so they act as a tap does. SetScrollingItems renumbers the
 * items and therefore binds the pinned widgets again.
 */
#include "ui/sidebar/vertical_tabs.h"

#include "core/log.h"
#include "ui/components/display_text.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/max_padded.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/sidebar_header.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/sidebar_split.h"

#include <QLayout>
#include <QPointer>

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace mirolt::sidebar {

VerticalTabsController::VerticalTabsController(std::vector<TabSection> sections,
                                               glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent) {
  m_contentStack = layout::NewStack({});
  QWidget* headersBox = layout::NewVBox({});
  QWidget* pinnedBox = layout::NewVBox({});

  for (const TabSection& section : sections) {
    auto* header = new SidebarHeader(section.Header.Label);
    (section.Pinned ? pinnedBox : headersBox)->layout()->addWidget(header);
    for (const TabItem& item : section.Items) {
      SidebarItem* pinned = nullptr;
      if (section.Pinned) {
        // Made without a tap action, because addEntry binds the action once the item has its
        // index.
        pinned = new SidebarItem(item.Label, item.SetArtist, item.Icon, nullptr);
        pinnedBox->layout()->addWidget(pinned);
      }
      addEntry(item, pinned);
    }
  }
  // Built after the loop, since rows() reads the lists that addEntry fills.
  m_scroll = new ItemColumn(rows(), [this](int row, SidebarItem* widget) { bindRow(row, widget); });
  m_scroll->setAccessibleName(QStringLiteral("Artists"));
  // The list speaks in rows, so each action first turns its row into an item index through
  // m_rowItems.
  m_scroll->SetKeyActions({
      .step = [this](int row, int delta) { step(m_rowItems.at(row), delta); },
      // The row is brought into view first, so it has a widget to tap.
      .activate =
          [this](int row) {
            const int index = m_rowItems.at(row);
            scrollToItem(index);
            if (SidebarItem* widget = ItemWidget(index)) widget->Tapped();
          },
      .focusShown = [this](int row) { scrollToItem(m_rowItems.at(row)); },
  });
  QWidget* inner = layout::NewBorder(headersBox, pinnedBox, nullptr, nullptr, {m_scroll});
  // The glass fills the column behind the entries.
  m_sidebar = layout::NewStack({new glass::GlassPane(std::move(gpc)), layout::NewPadded({inner})});

  auto* split = new SidebarSplitLayout(m_sidebar);
  setLayout(split);
  split->addWidget(layout::NewMaxPadded(m_contentStack));
  split->addWidget(m_sidebar);

  // Tab walks the column top to bottom: the scrolling middle, then the pinned strip.
  QWidget* previous = m_scroll;
  // Qt sets the tab order in pairs, so the loop chains them: list to first pinned item, first to
  // second, and so on. It runs after the layouts are in place, as Qt orders only widgets of one
  // window.
  for (int index : m_pinnedItems) {
    setTabOrder(previous, m_items[index].pinned);
    previous = m_items[index].pinned;
  }

  if (!m_items.empty()) select(0);
}

void VerticalTabsController::addEntry(const TabItem& item, SidebarItem* pinned) {
  const int index = ItemCount();
  Entry entry{item.Label, item.Icon, item.SetArtist, item.Content};
  entry.pinned = pinned;
  if (pinned) {
    m_pinnedItems.push_back(index);
  } else {
    entry.row = static_cast<int>(m_rowItems.size());
    m_rowItems.push_back(index);
  }
  // Every page is a child of the page area, hidden until its item is selected; a page shared by
  // several items is adopted once.
  if (item.Content && item.Content->parentWidget() != m_contentStack) {
    item.Content->hide();
    m_contentStack->layout()->addWidget(item.Content);
  }
  m_items.push_back(std::move(entry));
  // Must follow the push_back, because bindPinned reads m_items[index].
  if (pinned) bindPinned(index);
}

// Follows m_rowItems, so a position in the result equals the row stored in the entry.
std::vector<ItemColumn::Row> VerticalTabsController::rows() const {
  std::vector<ItemColumn::Row> rows;
  for (int index : m_rowItems) rows.push_back({components::DisplayText(m_items[index].label), m_items[index].icon});
  return rows;
}

// The index is captured by value in both actions, so a pinned item that changes its number has to
// be bound again. After ten rows the first pinned item is number 10; when a refill leaves seven
// rows, it becomes 7.
void VerticalTabsController::bindPinned(int index) {
  const Entry& entry = m_items[index];
  entry.pinned->Bind(entry.label, entry.setArtist, entry.icon, tapAction(index));
  entry.pinned->SetOnStep([self = QPointer(this), index](int delta) {
    if (self) self->step(index, delta);
  });
}

// Rebuilds the item list in place: the new items come first, then the old pinned entries with
// their existing widgets. The old entries are kept in a local list until the end, so their pages
// can be compared with the new ones.
void VerticalTabsController::SetScrollingItems(std::vector<TabItem> items) {
  // Copied before the entries are moved away, as the old index means nothing in the new list.
  const QString selectedLabel = m_selected >= 0 ? m_items[m_selected].label : QString();
  QWidget* shownBefore = ShownContent();
  std::vector<Entry> before = std::move(m_items);
  // A moved-from vector has no guaranteed content, so it is cleared before it is filled again.
  m_items.clear();
  m_rowItems.clear();
  m_pinnedItems.clear();
  for (const TabItem& item : items) addEntry(item, nullptr);
  for (const Entry& entry : before) {
    if (entry.pinned) addEntry({entry.label, entry.icon, entry.content, false, entry.setArtist}, entry.pinned);
  }
  std::set<QWidget*> kept;
  for (const Entry& entry : m_items) kept.insert(entry.content);
  for (const Entry& entry : before) {
    if (entry.content && !kept.count(entry.content)) {
      // Hidden at once but deleted only when control returns to the event loop, so the pointer in
      // shownBefore can still be used below.
      entry.content->hide();
      entry.content->deleteLater();
      kept.insert(entry.content);  // deleted once
    }
  }
  // Cleared before the rows change: the old number could mark a wrong row, or lie past the end of
  // a shorter list when select looks up the previous page.
  m_selected = -1;
  m_scroll->SetRows(rows());
  if (m_items.empty()) return;
  // Unlike SetSelected, this compares letter case too.
  const auto same = std::find_if(m_items.begin(), m_items.end(), [&](const Entry& e) { return e.label == selectedLabel; });
  select(same != m_items.end() ? static_cast<int>(same - m_items.begin()) : 0);
  // With m_selected reset, select had no previous page to hide, so the old one is hidden here
  // unless it is still the page on show.
  if (shownBefore && shownBefore != ShownContent()) shownBefore->hide();
}

Result<void> VerticalTabsController::SetSelected(const QString& label) {
  for (int i = 0; i < ItemCount(); ++i) {
    // With labels that differ only in letter case, the first one is chosen.
    if (m_items[i].label.compare(label, Qt::CaseInsensitive) == 0) {
      select(i);
      scrollToItem(i);
      // Chosen without the pointer: the item a resting pointer hovers must not look chosen too.
      for (int index : m_pinnedItems) m_items[index].pinned->ForgetPointerUntilMoved();
      m_scroll->ForEachShownRow([](int, SidebarItem* widget) { widget->ForgetPointerUntilMoved(); });
      return Ok();
    }
  }
  return Fail(fmt::format("sidebar: no item with label {}", core::Quote(label.toStdString())));
}

void VerticalTabsController::SelectIndex(int index) {
  if (index < 0 || index >= ItemCount()) return;
  select(index);
}

QWidget* VerticalTabsController::ShownContent() const {
  return m_selected >= 0 ? m_items[m_selected].content : nullptr;
}

SidebarItem* VerticalTabsController::ItemWidget(int index) const {
  const Entry& entry = m_items.at(index);
  return entry.pinned ? entry.pinned : m_scroll->WidgetFor(entry.row);
}

// Expects a valid index, which SelectIndex, SetSelected and SetScrollingItems each ensure before
// calling.
void VerticalTabsController::select(int index) {
  const int previous = m_selected;
  m_selected = index;
  for (const Entry& entry : m_items) {
    if (entry.pinned) entry.pinned->SetSelected(&entry == &m_items[index]);
  }
  // A pinned item has no row, so choosing one leaves the list's current row where it was.
  if (m_items[index].row >= 0) m_scroll->SetCurrentRow(m_items[index].row);
  m_scroll->ForEachShownRow([this](int row, SidebarItem* widget) {
    widget->SetSelected(m_rowItems[row] == m_selected);
  });
  QWidget* before = previous >= 0 ? m_items[previous].content : nullptr;
  QWidget* now = m_items[index].content;
  // A page shared by the old and the new item stays visible throughout.
  if (before && before != now) before->hide();
  if (now) now->show();
  m_contentStack->layout()->invalidate();
  m_contentStack->update();
}

void VerticalTabsController::bindRow(int row, SidebarItem* widget) {
  const int index = m_rowItems.at(row);
  const Entry& entry = m_items[index];
  widget->Bind(entry.label, entry.setArtist, entry.icon, tapAction(index));
  // Rows out of view are not reached by select, so the mark is set whenever a row is bound.
  widget->SetSelected(index == m_selected);
}

std::function<void()> VerticalTabsController::tapAction(int index) {
  // The QPointer turns null when the controller is destroyed, so an action held elsewhere then
  // does nothing.
  return [self = QPointer(this), index] {
    if (self) self->SelectIndex(index);
  };
}

void VerticalTabsController::scrollToItem(int index) {
  const int row = m_items[index].row;
  if (row < 0) return;  // pinned items are always in view
  // An item below the view ends a margin above its bottom edge.
  m_scroll->ScrollRowIntoView(row, kScrollBottomMargin);
}

// Works on places in the column, not on item numbers, because the two differ when a pinned section
// comes first: pinned item 0 and rows 1 and 2 give the order 1, 2, 0, so Down from item 2 reaches
// item 0. Down from item 0 would be place 3 of 3 and is dropped.
void VerticalTabsController::step(int index, int delta) {
  // The column's order top to bottom: the rows of the scrolling middle, then the pinned strip.
  std::vector<int> order = m_rowItems;
  order.insert(order.end(), m_pinnedItems.begin(), m_pinnedItems.end());
  const auto at = std::find(order.begin(), order.end(), index);
  if (at == order.end()) return;
  const auto position = at - order.begin() + delta;
  if (position < 0 || position >= static_cast<std::ptrdiff_t>(order.size())) return;
  const int target = order[static_cast<size_t>(position)];

  // Brought into view first, so the item has a widget to tap, as a pointer would.
  scrollToItem(target);
  SidebarItem* widget = ItemWidget(target);
  if (!widget) return;
  // A tap runs the item's own actions, which may destroy this controller, so members are touched
  // afterwards only if it still exists.
  const QPointer<VerticalTabsController> self(this);
  widget->Tapped();
  if (!self) return;
  // Focus follows the selection; in the scrolling middle the list holds it for the row.
  QWidget* focus = m_items[target].pinned ? static_cast<QWidget*>(m_items[target].pinned) : m_scroll;
  focus->setFocus(Qt::OtherFocusReason);
  scrollToItem(target);
}

VerticalTabsController* NewVerticalTabs(std::vector<TabSection> sections,
                                        glass::GlassPaneConfigPtr gpc, QWidget* parent) {
  return new VerticalTabsController(std::move(sections), std::move(gpc), parent);
}

}  // namespace mirolt::sidebar
