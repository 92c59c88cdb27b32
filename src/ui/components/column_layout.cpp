/*
 * Places a row's items in the columns that a shared TrackColumns measures, and reports the row's
 * minimum size. The minimum width comes from TrackColumns too; only the height is taken from the
 * items.
 */
#include "ui/components/column_layout.h"

#include <algorithm>

namespace mirolt::components {

columnLayout::columnLayout(std::shared_ptr<const TrackColumns> columns, QWidget* parent)
    : ItemLayout(parent), m_columns(std::move(columns)) {}

QSize columnLayout::arrange(const QRect& rect, Pass pass) const {
  int height = 0;
  for (const QLayoutItem* item : m_items) height = std::max(height, layout::MinSizeOf(item).height());

  if (pass == Pass::Place) {
    const TrackColumnWidths widths = m_columns->WidthsFor(rect.width(), parentWidget());
    int x = rect.x();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
      // Wraps to a huge value for the first two items, but the tests on i catch those first. An
      // item past the last value column gets width 0.
      const auto value = static_cast<size_t>(i - 2);
      const int w = i == 0 ? widths.position : i == 1 ? widths.name : value < widths.values.size() ? widths.values[value] : 0;
      m_items[i]->setGeometry(QRect(x, rect.y(), w, rect.height()));
      x += w;
    }
  }
  return {m_columns->MinimumWidth(parentWidget()), height};
}

}  // namespace mirolt::components
