/*
 * Draws two plots with Qt Charts, a histogram of albums by average DR and a chart of yearly DR
 * boxes over album counts, and renders such a view to a picture with its caption. Both are built
 * from the same axis, chart and view helpers. In the histogram, clicks, keys and ChooseDR all end
 * in choose(), which stores the slot, asks for a repaint and runs the callback; drawForeground()
 * then frames the bar from the stored slot. ChartImage() renders at the view's present size and
 * switches that frame off while it does so.
 */
#include "ui/views/statistics_charts.h"

#include "ui/components/accessibility.h"

#include "ui/components/squircle.h"
#include "ui/theme/theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace mirolt::views {
namespace {

// The share of the foreground colour that boxes and grid lines are drawn in.
constexpr int kBoxFillAlpha = 90;
constexpr int kGridAlpha = 40;
// Exactly 16 categories still have level labels; the 17th turns them upright.
constexpr int kManyBarsForUprightLabels = 16;
constexpr size_t kYearLabels = 6;
constexpr qreal kLowestScaleTop = 5;
// Six ticks make five steps, so the lowest scale, 0 to 5, is marked at whole numbers.
constexpr int kScaleTicks = 6;
// A year's box and whiskers is this share of its slot.
constexpr qreal kBoxWidth = 0.6;
// Also used to work out the frame of the chosen bar, which has to match the bar as drawn.
constexpr qreal kHistogramBarWidth = 0.8;
constexpr float kHistogramRingRadius = 8;
// A saved picture's margins and title size, in units.
constexpr int kImagePadding = 16;
constexpr int kImageTitleSize = 18;

QColor foreground() { return theme::ThemeColor(nullptr, theme::ColorNameForeground); }

// The year plot's album counts: a mid blue, half opaque, which stands apart from the grey boxes
// over it and shows on dark glass as on light.
QColor countBarColour() { return {90, 140, 230, 140}; }

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

// Turns the colour and font of an axis to the theme's. Grid lines stay visible here; the category
// and year axes hide theirs after this call.
void styleAxis(QAbstractAxis* axis) {
  axis->setLabelsColor(foreground());
  axis->setLabelsFont(theme::ThemeFont(nullptr));
  axis->setTitleBrush(foreground());
  axis->setTitleFont(theme::ThemeFont(nullptr));
  axis->setLinePenColor(withAlpha(foreground(), kGridAlpha));
  axis->setGridLineColor(withAlpha(foreground(), kGridAlpha));
  axis->setShadesVisible(false);
}

// A chart that lets the glass show through, in the theme's colours and fonts.
QChart* glassChart(bool animate) {
  auto* chart = new QChart;
  chart->setBackgroundVisible(false);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setDropShadowEnabled(false);
  chart->setAnimationOptions(animate ? QChart::SeriesAnimations : QChart::NoAnimation);
  chart->legend()->setLabelColor(foreground());
  chart->legend()->setFont(theme::ThemeFont(nullptr));
  chart->setMargins(QMargins(0, 0, 0, 0));
  return chart;
}

// The view and its viewport can each paint a background, so both are made transparent. This also
// takes the view out of the focus order, so a view that answers keys must set its focus policy
// after the call.
void transparentView(QChartView* view) {
  view->setRenderHint(QPainter::Antialiasing);
  view->setFrameShape(QFrame::NoFrame);
  view->setBackgroundBrush(Qt::NoBrush);
  view->setAutoFillBackground(false);
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(QString());
  view->setAttribute(Qt::WA_TranslucentBackground);
  view->viewport()->setAttribute(Qt::WA_TranslucentBackground);
  // The view takes a click's focus itself; its viewport is no second stop.
  view->viewport()->setFocusPolicy(Qt::NoFocus);
  view->setMinimumHeight(kChartHeight);
  // A plot is no Tab stop unless it answers keys (the histogram takes the focus back).
  view->setFocusPolicy(Qt::NoFocus);
}

// A scale of whole numbers from 0: at least up to kLowestScaleTop, so its ticks never fall
// between two whole numbers.
QValueAxis* valueAxis(const QString& title, qreal top) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(0, std::max(top, kLowestScaleTop));
  axis->setTickCount(kScaleTicks);
  axis->setLabelFormat(QStringLiteral("%d"));
  // Rounds the range to even steps and may change the tick count with it, so the values above are
  // a starting point. From 0 to 5 with 6 ticks is already even, in steps of 1.
  axis->applyNiceNumbers();
  styleAxis(axis);
  return axis;
}

QBarCategoryAxis* categoryAxis(const QStringList& categories, const QString& title) {
  auto* axis = new QBarCategoryAxis;
  axis->append(categories);
  axis->setTitleText(title);
  styleAxis(axis);
  axis->setGridLineVisible(false);
  if (categories.size() > kManyBarsForUprightLabels) axis->setLabelsAngle(-90);
  return axis;
}

QString yearLabel(const statistics::YearFigures& year) {
  return QString::fromStdString(statistics::YearFiguresLabel(year));
}

// Years stand at the slots 0, 1, 2…; a label under every slot would not fit, so at most
// kYearLabels of them are named, evenly spaced.
QCategoryAxis* yearAxis(const std::vector<statistics::YearFigures>& years) {
  auto* axis = new QCategoryAxis;
  // Puts a label at its own value instead of midway through the category that ends there, so it
  // stands under its year's box.
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Half a slot of room at both ends keeps the first and last boxes whole: three years give -0.5
  // to 2.5.
  axis->setRange(-0.5, static_cast<qreal>(years.size()) - 0.5);
  // Rounded up so the limit holds: 20 years give (20 + 5) / 6 = 4, which names slots 0, 4, 8, 12
  // and 16. With six years or fewer the step is 1 and all are named.
  const size_t step = std::max<size_t>(1, (years.size() + kYearLabels - 1) / kYearLabels);
  for (size_t i = 0; i < years.size(); i += step) axis->append(yearLabel(years[i]), static_cast<qreal>(i));
  axis->setTitleText(QStringLiteral("Release year"));
  styleAxis(axis);
  axis->setGridLineVisible(false);
  return axis;
}

QString albumCount(size_t count) {
  return count == 1 ? QStringLiteral("1 album") : QStringLiteral("%1 albums").arg(count);
}

// The decimal is dropped for exact whole numbers alone: 12 gives "12" and 11.5 gives "11.5", but
// 11.96 rounds to "12.0".
QString oneDecimal(double value) { return QString::number(value, 'f', std::fmod(value, 1.0) == 0 ? 0 : 1); }

}  // namespace

DRHistogramView::DRHistogramView(const std::vector<statistics::DRBar>& bars, bool animate,
                                 std::function<void(int dr)> onBar, QWidget* parent)
    : QChartView(parent),
      m_onBar(std::move(onBar)),
      m_focusRing(this, kHistogramRingRadius),
      m_keyboardFocus(this, [this](bool shown) { m_focusRing.SetShown(shown); }) {
  QChart* chart = glassChart(animate);
  // One set per bar, empty in every other slot, so each bar takes its own DR colour.
  auto* series = new QStackedBarSeries;
  series->setBarWidth(kHistogramBarWidth);
  QStringList categories;
  size_t highest = 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    // m_drs and m_counts are filled in step with the categories, so one slot index serves the
    // chart and both lists.
    m_drs.push_back(bars[i].DR);
    m_counts.push_back(bars[i].Albums.size());
    highest = std::max(highest, bars[i].Albums.size());
    categories << QString::number(bars[i].DR);
    auto* set = new QBarSet(QStringLiteral("DR %1").arg(bars[i].DR));
    // With three bars the second set holds 0, n, 0. Because the sets are stacked, the zeros add no
    // height and the bar keeps the full bar width; sets side by side would share the slot.
    for (size_t slot = 0; slot < bars.size(); ++slot) *set << (slot == i ? static_cast<qreal>(m_counts[i]) : 0.0);
    set->setColor(components::drColor(static_cast<int8_t>(bars[i].DR)));
    set->setBorderColor(Qt::transparent);
    series->append(set);
  }
  chart->addSeries(series);
  chart->legend()->hide();
  QBarCategoryAxis* xAxis = categoryAxis(categories, QStringLiteral("Average DR"));
  QValueAxis* yAxis = valueAxis(QStringLiteral("Albums"), static_cast<qreal>(std::max<size_t>(highest, 1)));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  series->attachAxis(xAxis);
  series->attachAxis(yAxis);

  // The index is the slot along the axis, the same for every set, so the set itself is not needed
  // to tell which bar is meant.
  connect(series, &QStackedBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
    if (!status || index < 0 || static_cast<size_t>(index) >= m_drs.size()) {
      QToolTip::hideText();
      return;
    }
    QToolTip::showText(QCursor::pos(), AccessibleItemName(index), this);
  });
  connect(series, &QStackedBarSeries::clicked, this, [this](int index, QBarSet*) { choose(index); });

  setChart(chart);
  transparentView(this);
  // Must follow transparentView(), which sets the policy to no focus; without focus
  // keyPressEvent() would get no keys.
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(QStringLiteral("Left and Right choose a bar; its albums are listed below"));
  components::EnsureComponentAccessibility();
  setAccessibleName(QStringLiteral("Albums by average DR"));
}

// `item` has to be a valid slot, as it is not checked here; the hover handler checks it before
// calling.
QString DRHistogramView::AccessibleItemName(int item) const {
  const size_t i = static_cast<size_t>(item);
  return QStringLiteral("DR %1: %2").arg(m_drs[i]).arg(albumCount(m_counts[i]));
}

// Covers the whole height of the slot, not just the bar, so a low bar has a usable area too. In a
// plot 400 wide with 8 bars, item 2 spans 100 to 150 from the plot's left edge. The result is in
// the view's coordinates.
QRect DRHistogramView::AccessibleItemRect(int item) {
  const QRectF plot = chart()->plotArea();
  // At least 1, so that a histogram without bars does not divide by zero.
  const qreal width = plot.width() / std::max<size_t>(1, m_drs.size());
  const QRectF bar(plot.left() + width * item, plot.top(), width, plot.height());
  return mapFromScene(chart()->mapToScene(bar)).boundingRect();
}

// A DR with no bar leaves the choice as it is and does not run the callback.
void DRHistogramView::ChooseDR(int dr) {
  const auto found = std::ranges::find(m_drs, dr);
  if (found != m_drs.end()) choose(static_cast<int>(found - m_drs.begin()));
}

// The bounds check lets callers pass any index, including those from an empty histogram. The slot
// is stored before the callback runs, so the callback already sees the new choice. Choosing the
// same bar again runs it again.
void DRHistogramView::choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_drs.size()) return;
  m_chosen = index;
  viewport()->update();
  if (m_onBar) m_onBar(m_drs[static_cast<size_t>(index)]);
}

// Bars are centred on whole numbers along the axis, so slot 3 with 4 albums has the corners (2.6,
// 4) and (3.4, 0) in chart values, which are then mapped to the scene. With nothing chosen, or a
// count of 0, the rectangle is empty and callers treat that as no bar to mark.
QRectF DRHistogramView::chosenBarInScene() const {
  if (m_chosen < 0) return {};
  QAbstractSeries* series = chart()->series().front();
  const qreal count = static_cast<qreal>(m_counts[static_cast<size_t>(m_chosen)]);
  const qreal half = kHistogramBarWidth / 2;
  const QPointF top = chart()->mapToPosition(QPointF(m_chosen - half, count), series);
  const QPointF base = chart()->mapToPosition(QPointF(m_chosen + half, 0), series);
  return chart()->mapRectToScene(QRectF(top, base).normalized());
}

QRectF DRHistogramView::ChosenBarRect() const {
  const QRectF scene = chosenBarInScene();
  return scene.isEmpty() ? QRectF() : mapFromScene(scene).boundingRect();
}

// The painter works in scene coordinates here, so the bar's scene rectangle is used without
// mapping it to the view.
void DRHistogramView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (!m_chosenMarkShown) return;
  const QRectF bar = chosenBarInScene();
  if (bar.isEmpty()) return;
  // Two frames just outside the bar: the text colour next to it and, outside that, the
  // colour furthest from it, so one of them stands out on any bar and any glass.
  const QColor inner = foreground();
  const QColor outer = inner.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setBrush(Qt::NoBrush);
  const qreal w = kChosenBarLineWidth;
  painter->setPen(QPen(outer, w));
  // A pen is centred on its rectangle. With w at 2, the inner frame lies 1 outside the bar and
  // covers 0 to 2, and this one lies 3 outside and covers 2 to 4, so they touch without
  // overlapping.
  painter->drawRect(bar.adjusted(-1.5 * w, -1.5 * w, 1.5 * w, 1.5 * w));
  painter->setPen(QPen(inner, w));
  painter->drawRect(bar.adjusted(-w / 2, -w / 2, w / 2, w / 2));
  painter->restore();
}

// With nothing chosen, Left starts at the last bar and Right at the first; at either end the
// choice stays put. Without bars `last` is -1, and choose() ignores every index passed from here.
void DRHistogramView::keyPressEvent(QKeyEvent* event) {
  const int last = static_cast<int>(m_drs.size()) - 1;
  switch (event->key()) {
    case Qt::Key_Left: choose(m_chosen < 0 ? last : std::max(0, m_chosen - 1)); return;
    case Qt::Key_Right: choose(m_chosen < 0 ? 0 : std::min(last, m_chosen + 1)); return;
    case Qt::Key_Home: choose(0); return;
    case Qt::Key_End: choose(last); return;
    default: QChartView::keyPressEvent(event);
  }
}

QChartView* NewYearChart(const std::vector<statistics::YearFigures>& years, bool animate) {
  QChart* chart = glassChart(animate);
  auto* counts = new QBarSeries;
  auto* countSet = new QBarSet(QStringLiteral("Albums (right)"));
  countSet->setColor(countBarColour());
  countSet->setBorderColor(Qt::transparent);
  counts->append(countSet);
  // The same share as the boxes, so a count bar stands right behind its year's box.
  counts->setBarWidth(kBoxWidth);

  auto* boxes = new QBoxPlotSeries;
  boxes->setName(QStringLiteral("DR: median, middle half"));
  boxes->setBoxWidth(kBoxWidth);
  boxes->setBrush(withAlpha(foreground(), kBoxFillAlpha));
  boxes->setPen(QPen(foreground(), 1.5));

  // Both maxima start at 1, so an empty list of years still gives usable scales.
  size_t most = 1;
  int highestDR = 1;
  for (const statistics::YearFigures& year : years) {
    *countSet << static_cast<qreal>(year.Albums);
    most = std::max(most, year.Albums);
    highestDR = std::max(highestDR, year.Highest);
    auto* box = new QBoxSet(year.Lowest, year.LowerQuartile, year.Median, year.UpperQuartile, year.Highest,
                            yearLabel(year));
    // Brush and pen set on a single box override those of the series: a year with few albums
    // becomes a dashed outline without fill.
    if (year.Sparse) {
      box->setBrush(Qt::NoBrush);
      box->setPen(QPen(foreground(), 1.5, Qt::DashLine));
    }
    boxes->append(box);
  }
  // The counts go in first so that the boxes are drawn over them.
  chart->addSeries(counts);
  chart->addSeries(boxes);

  QCategoryAxis* xAxis = yearAxis(years);
  // One more than the highest DR keeps the top whisker off the edge of the plot: 14 asks for a
  // scale up to at least 15.
  QValueAxis* drAxis = valueAxis(QStringLiteral("Average DR"), highestDR + 1);
  QValueAxis* countAxis = valueAxis(QStringLiteral("Albums"), static_cast<qreal>(most));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(drAxis, Qt::AlignLeft);
  chart->addAxis(countAxis, Qt::AlignRight);
  // A series can be attached to an axis only once both are in the chart. The two share the year
  // axis but have separate vertical ones, as DR values and album counts differ in scale.
  counts->attachAxis(xAxis);
  counts->attachAxis(countAxis);
  boxes->attachAxis(xAxis);
  boxes->attachAxis(drAxis);
  chart->legend()->setAlignment(Qt::AlignBottom);

  auto* view = new QChartView(chart);
  transparentView(view);
  // Captures a copy of the years, because the tooltips are made long after the caller's vector may
  // be gone. The index is a slot, which equals the year's position since the loop adds one count
  // and one box per year.
  auto describe = [years](int index) {
    const statistics::YearFigures& y = years[static_cast<size_t>(index)];
    QString text = QStringLiteral("%1: %2\nmedian DR %3, middle half %4–%5")
                       .arg(yearLabel(y), albumCount(y.Albums), oneDecimal(y.Median),
                                        oneDecimal(y.LowerQuartile), oneDecimal(y.UpperQuartile));
    if (y.Sparse) text += QStringLiteral("\nfew albums: a rough figure");
    return text;
  };
  QObject::connect(boxes, &QBoxPlotSeries::hovered, view, [view, boxes, describe](bool status, QBoxSet* set) {
    if (!status) return QToolTip::hideText();
    // This signal hands over the box and not its slot, so the slot is looked up by the box's
    // position in the series.
    QToolTip::showText(QCursor::pos(), describe(static_cast<int>(boxes->boxSets().indexOf(set))), view);
  });
  QObject::connect(counts, &QBarSeries::hovered, view, [view, describe](bool status, int index, QBarSet*) {
    if (!status) return QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), describe(index), view);
  });
  return view;
}

// Hides or shows the frame without touching the choice itself, so the same bar is framed when it
// comes back.
void DRHistogramView::SetChosenMarkShown(bool shown) {
  if (m_chosenMarkShown == shown) return;
  m_chosenMarkShown = shown;
  viewport()->update();
}

// Works out all heights first, then paints from the top down at the same offsets: title, subtitle,
// plot, legend. Empty texts and a null legend take no room.
QImage ChartImage(QChartView* view, const ChartCaption& caption) {
  const int width = view->width();
  QFont titleFont = theme::ThemeFont(view, {.bold = true});
  titleFont.setPixelSize(kImageTitleSize);
  const QFont lineFont = theme::ThemeFont(view);
  const int titleHeight = caption.Title.isEmpty() ? 0 : QFontMetrics(titleFont).height();
  const int subtitleHeight = caption.Subtitle.isEmpty() ? 0 : QFontMetrics(lineFont).height();
  // The gap above the plot is added when there is a caption: a title 24 high gives 16 + 24 + 16 =
  // 56, and no caption gives 16. With a view 300 high and no legend the picture is then 56 + 300 +
  // 16 = 372 high.
  const int chartTop = kImagePadding + titleHeight + subtitleHeight + (titleHeight + subtitleHeight > 0 ? kImagePadding : 0);
  int legendHeight = 0;
  if (caption.Legend) {
    // A wrapping legend settles its height over a pass or two of its layout.
    for (int pass = 0; pass < 3; ++pass) {
      // This resizes the caller's legend widget itself, to the picture's width less the padding on
      // both sides.
      caption.Legend->resize(width - 2 * kImagePadding, caption.Legend->minimumSizeHint().height());
      if (caption.Legend->layout()) caption.Legend->layout()->activate();
    }
    legendHeight = caption.Legend->height();
  }
  const int height = chartTop + view->height() + (legendHeight > 0 ? legendHeight + kImagePadding : 0) + kImagePadding;

  const qreal dpr = view->devicePixelRatioF();
  // The size is in device pixels, so 500 units at a ratio of 1.5 become 750. Setting the ratio on
  // the image lets the painting below go on in units.
  QImage image(QSize(qRound(width * dpr), qRound(height * dpr)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  QColor base = theme::ThemeColor(view, theme::ColorNameBackground);
  // Makes the picture opaque whatever the alpha of the theme's background colour.
  base.setAlpha(255);
  image.fill(base);
  QPainter painter(&image);
  painter.setPen(foreground());
  int y = kImagePadding;
  if (titleHeight > 0) {
    painter.setFont(titleFont);
    painter.drawText(QRect(kImagePadding, y, width - 2 * kImagePadding, titleHeight), Qt::AlignLeft, caption.Title);
    y += titleHeight;
  }
  if (subtitleHeight > 0) {
    painter.setFont(lineFont);
    painter.drawText(QRect(kImagePadding, y, width - 2 * kImagePadding, subtitleHeight), Qt::AlignLeft,
                     caption.Subtitle);
  }
  // The plot alone: the view's focus ring is a sibling of the area the plot is drawn in.
  auto* histogram = qobject_cast<DRHistogramView*>(view);
  // render() paints before it returns, so hiding the mark around that call is enough to keep the
  // frame out of the picture.
  if (histogram) histogram->SetChosenMarkShown(false);
  // Mapping through the view adds the viewport's own offset to chartTop, so the plot keeps its
  // place within the space reserved for the view.
  view->viewport()->render(&painter, view->viewport()->mapTo(view, QPoint(0, chartTop)));
  if (histogram) histogram->SetChosenMarkShown(true);
  if (caption.Legend) caption.Legend->render(&painter, QPoint(kImagePadding, chartTop + view->height() + kImagePadding));
  return image;
}

}  // namespace mirolt::views
