#pragma once

#include "ui/theme/theme.h"

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace mirolt::components {
class TextLabel;
}

namespace mirolt::sidebar {

class SidebarItem;

// The scrolling middle of the sidebar: a vertical list of sidebar items, one under the other with
// the theme's padding between them, that makes item widgets only for the rows in view and fills
// them again for other rows while scrolling. Rows may differ in height (long labels wrap); every
// row's height and position is computed from its label, so positions are known for rows that
// have no widget. The background is transparent: the sidebar's glass shows through.
class ItemColumn : public QAbstractScrollArea {
  Q_OBJECT

 public:
  struct Row {
    QString label;
    theme::Resource icon;
  };
  // Fills `widget` for `row`: called whenever a widget starts showing that row.
  using BindFunc = std::function<void(int row, SidebarItem* widget)>;

  // Rows kept ready beyond each edge of the view.
  static constexpr int kOverscanRows = 2;
  static constexpr int kWheelStep = 20;

  ItemColumn(std::vector<Row> rows, BindFunc bind, QWidget* parent = nullptr);
  ~ItemColumn() override;

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  // The row's top edge and height inside the whole list, in units.
  int RowY(int row);
  int RowHeight(int row);
  int ContentHeight();

  // The vertical offset of the view into the list (clamped to the content) and its height.
  int ScrollOffset() const;
  void SetScrollOffset(int offset);
  int ViewHeight() const;

  // The widget showing `row`, or null when the row is out of view.
  SidebarItem* WidgetFor(int row) const;
  int WidgetCount() const { return static_cast<int>(m_slots.size()); }
  // Calls fn for every widget that shows a row now.
  void ForEachShownRow(const std::function<void(int row, SidebarItem* widget)>& fn) const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Slot {
    SidebarItem* widget;
    int row;  // -1 while free
  };

  int padding() const;
  int measureWidth() const;
  void ensureGeometry();
  void updateScrollRange();
  void layoutRows();

  std::vector<Row> m_rows;
  BindFunc m_bind;
  std::vector<Slot> m_slots;
  // Measures row heights; never shown.
  std::unique_ptr<components::TextLabel> m_probe;
  // m_tops[i] is row i's top edge; the last entry is the content height. Valid for m_measuredAt.
  std::vector<int> m_tops;
  int m_measuredAt = -1;
};

}  // namespace mirolt::sidebar
