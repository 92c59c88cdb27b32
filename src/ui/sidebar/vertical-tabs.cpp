/*
 * Builds a sidebar column beside a page area and keeps the two in step. The constructor numbers
 * the items across the sections, gives each pinned item its own widget and hands the others to
 * ItemColumn as rows, which bindRow fills. Tap actions, SelectIndex and SetSelected end in select,
 * which marks the chosen item and swaps the visible page. Pinned items and rows are both looked up
 * in m_items and compared with m_selected, so a change of selection has to pass through select to
 * reach both.
 */
#include "ui/sidebar/vertical-tabs.h"

#include "core/log.h"
#include "ui/glass-pane/glasspane.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/max_padded.h"
#include "ui/layout/padded_layout.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/sidebar/item-column.h"
#include "ui/sidebar/sidebar-header.h"
#include "ui/sidebar/sidebar-item.h"

#include <QLayout>
#include <QPointer>

#include <fmt/format.h>

#include <set>

namespace mirolt::sidebar {

VerticalTabsController::VerticalTabsController(std::vector<TabSection> sections,
                                               glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent) {
  m_contentStack = layout::NewStack({});
  QWidget* headersBox = layout::NewVBox({});
  QWidget* pinnedBox = layout::NewVBox({});

  // Every page is a child of the page area, hidden until its item is selected; a page shared
  // by several items is adopted once.
  std::set<QWidget*> adopted;
  std::vector<ItemColumn::Row> rows;
  for (const TabSection& section : sections) {
    auto* header = new SidebarHeader(section.Header.Label);
    (section.Pinned ? pinnedBox : headersBox)->layout()->addWidget(header);
    for (const TabItem& item : section.Items) {
      // Taken before the entry is appended, so it is the position the entry gets in m_items.
      const int index = ItemCount();
      Entry entry{item.Label, item.Icon, item.SetArtist, item.Content};
      if (section.Pinned) {
        entry.pinned = new SidebarItem(item.Label, item.SetArtist, item.Icon, tapAction(index));
        pinnedBox->layout()->addWidget(entry.pinned);
      } else {
        // Rows count only the items that are not pinned. With a pinned section of two items first,
        // the next ordinary item has index 2 but row 0, and m_rowItems[0] holds 2.
        entry.row = static_cast<int>(m_rowItems.size());
        m_rowItems.push_back(index);
        rows.push_back({item.Label, item.Icon});
      }
      if (item.Content && adopted.insert(item.Content).second) {
        item.Content->hide();
        m_contentStack->layout()->addWidget(item.Content);
      }
      m_items.push_back(std::move(entry));
    }
  }

  m_scroll = new ItemColumn(std::move(rows), [this](int row, SidebarItem* widget) { bindRow(row, widget); });
  QWidget* inner = layout::NewBorder(headersBox, pinnedBox, nullptr, nullptr, {m_scroll});
  // The glass fills the column behind the entries.
  m_sidebar = layout::NewStack({new glass::GlassPane(std::move(gpc)), layout::NewPadded({inner})});

  auto* border = layout::NewBorderLayout(nullptr, nullptr, m_sidebar, nullptr);
  setLayout(border);
  border->addWidget(layout::NewMaxPadded(m_contentStack));
  border->addWidget(m_sidebar);

  // Done last, because select uses the scrolling column and the page area.
  if (!m_items.empty()) select(0);
}

Result<void> VerticalTabsController::SetSelected(const QString& label) {
  for (int i = 0; i < ItemCount(); ++i) {
    // The first match wins, so a later item whose label differs only in letter case cannot be
    // reached by label.
    if (m_items[i].label.compare(label, Qt::CaseInsensitive) == 0) {
      select(i);
      scrollToItem(i);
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

// An index out of range throws here, through at(), whereas SelectIndex ignores it.
SidebarItem* VerticalTabsController::ItemWidget(int index) const {
  const Entry& entry = m_items.at(index);
  return entry.pinned ? entry.pinned : m_scroll->WidgetFor(entry.row);
}

// Expects a valid index; the callers check it.
void VerticalTabsController::select(int index) {
  const int previous = m_selected;
  m_selected = index;
  for (const Entry& entry : m_items) {
    if (entry.pinned) entry.pinned->SetSelected(&entry == &m_items[index]);
  }
  m_scroll->ForEachShownRow([this](int row, SidebarItem* widget) {
    widget->SetSelected(m_rowItems[row] == m_selected);
  });
  QWidget* before = previous >= 0 ? m_items[previous].content : nullptr;
  QWidget* now = m_items[index].content;
  // Two items may share one page. Moving between them leaves that page visible instead of hiding
  // it and showing it again.
  if (before && before != now) before->hide();
  if (now) now->show();
  m_contentStack->layout()->invalidate();
  m_contentStack->update();
}

void VerticalTabsController::bindRow(int row, SidebarItem* widget) {
  const int index = m_rowItems.at(row);
  const Entry& entry = m_items[index];
  widget->Bind(entry.label, entry.setArtist, entry.icon, tapAction(index));
  // select only reaches the rows shown at that moment, so a row bound later takes its mark here.
  widget->SetSelected(index == m_selected);
}

std::function<void()> VerticalTabsController::tapAction(int index) {
  // The action may outlive the controller; the QPointer then reads null and the tap does nothing.
  return [self = QPointer(this), index] {
    if (self) self->SelectIndex(index);
  };
}

void VerticalTabsController::scrollToItem(int index) {
  const int row = m_items[index].row;
  if (row < 0) return;  // pinned items are always in view
  const int viewTop = m_scroll->ScrollOffset();
  const int viewHeight = m_scroll->ViewHeight();
  const int viewBottom = viewTop + viewHeight;
  const int y = m_scroll->RowY(row);
  const int h = m_scroll->RowHeight(row);
  // Scrolls no further than needed. With a view 300 high at offset 100, a row at 80 moves the
  // offset to 80; a row at 390 that is 40 high ends at 430, past 400, and gives 130 plus the
  // margin. A row wholly in view moves nothing.
  if (y < viewTop) {
    m_scroll->SetScrollOffset(y);
  } else if (y + h > viewBottom) {
    // The item's bottom edge ends a margin above the bottom of the view.
    m_scroll->SetScrollOffset(y + h - viewHeight + kScrollBottomMargin);
  }
}

VerticalTabsController* NewVerticalTabs(std::vector<TabSection> sections,
                                        glass::GlassPaneConfigPtr gpc, QWidget* parent) {
  return new VerticalTabsController(std::move(sections), std::move(gpc), parent);
}

}  // namespace mirolt::sidebar
