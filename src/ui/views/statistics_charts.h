#pragma once

#include "ui/components/accessible_items.h"
#include "statistics/collection_statistics.h"

#include <QChartView>
#include <QImage>

#include <functional>
#include <vector>

namespace mirolt::views {

// Above this many albums the plots appear at once instead of growing into place.
inline constexpr size_t kAnimatedChartAlbums = 300;
// Height of each plot, in units.
inline constexpr int kChartHeight = 300;

// The histogram of average DR: one bar per value in the DR badge's colour. Hovering a bar tells
// its count; clicking it, or choosing it with Left and Right while the plot has the keyboard
// focus, calls `onBar` with its DR value.
class DRHistogramView : public QChartView, public components::AccessibleItemSource {
  Q_OBJECT

 public:
  DRHistogramView(const std::vector<statistics::DRBar>& bars, bool animate,
                  std::function<void(int dr)> onBar, QWidget* parent = nullptr);

  // The DR value of the bar chosen last; 0 before any.
  int ChosenDR() const { return m_chosen >= 0 ? m_drs[static_cast<size_t>(m_chosen)] : 0; }
  // Chooses the bar of this DR value, as a click does.
  void ChooseDR(int dr);

  // The bars, to assistive technology: "DR 12: 5 albums", the chosen one current.
  int AccessibleItemCount() const override { return static_cast<int>(m_drs.size()); }
  QString AccessibleItemName(int item) const override;
  QRect AccessibleItemRect(int item) override;
  int AccessibleCurrentItem() const override { return m_chosen; }
  void FocusAccessibleItem(int item) override { choose(item); }
  void PressAccessibleItem(int item) override { choose(item); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose(int index);

  std::vector<int> m_drs;
  std::vector<size_t> m_counts;
  std::function<void(int dr)> m_onBar;
  int m_chosen = -1;
};

// DR by release year: per year a box from the 25th to the 75th percentile of the albums' average
// DR with the median across it and whiskers to the lowest and highest, over faint bars counting
// the year's albums (right-hand scale). Years with few albums draw an outlined box.
QChartView* NewYearChart(const std::vector<statistics::YearFigures>& years, bool animate);

// The plot as a picture at the screen's scale, on the theme's window colour so it reads the
// same outside the glass.
QImage ChartImage(QChartView* view);

}  // namespace mirolt::views
