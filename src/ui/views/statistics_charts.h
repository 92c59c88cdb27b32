#pragma once

#include "statistics/collection_statistics.h"
#include "ui/components/accessible_items.h"
#include "ui/components/focus_ring.h"
#include "ui/components/keyboard_focus.h"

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
// focus, calls `onBar` with its DR value. The chosen bar is framed in two tones (the text colour
// with a contrasting line outside it), which reads on a bar of any colour; keyboard focus shows
// as the ring the other controls draw.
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

  bool FocusRingShown() const { return m_focusRing.Shown(); }
  // Whether the chosen bar is framed; a saved picture leaves the frame out.
  void SetChosenMarkShown(bool shown);
  // Where the chosen bar lies in the view, in view coordinates; empty before any.
  QRectF ChosenBarRect() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void choose(int index);
  // The chosen bar in scene coordinates.
  QRectF chosenBarInScene() const;

  std::vector<int> m_drs;
  std::vector<size_t> m_counts;
  std::function<void(int dr)> m_onBar;
  int m_chosen = -1;
  bool m_chosenMarkShown = true;
  components::LazyFocusRing m_focusRing;
  components::KeyboardFocus m_keyboardFocus;
};

// Width of each of the chosen bar's two frame lines, in units.
inline constexpr qreal kChosenBarLineWidth = 2;

// DR by release year: per year a box from the 25th to the 75th percentile of the albums' average
// DR with the median across it and whiskers to the lowest and highest, over faint bars counting
// the year's albums (right-hand scale). Years with few albums draw an outlined box.
QChartView* NewYearChart(const std::vector<statistics::YearFigures>& years, bool animate);

// What a saved plot says around it: a title, a line under the title (what the plot covers and
// when it was saved) and a legend beneath the plot (not owned; may be null).
struct ChartCaption {
  QString Title;
  QString Subtitle;
  QWidget* Legend = nullptr;
};

// The plot as a picture at the screen's scale, on the theme's window colour so it reads the same
// outside the glass: the caption's title and subtitle above it, its legend below. What only
// the screen needs (the chosen bar's frame, the focus ring) is left out.
QImage ChartImage(QChartView* view, const ChartCaption& caption = {});

}  // namespace mirolt::views
