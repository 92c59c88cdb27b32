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
#include <QKeyEvent>
#include <QPainter>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace mirolt::views {
namespace {

// The share of the foreground colour that boxes, grid lines and count bars are drawn in.
constexpr int kBoxFillAlpha = 90;
constexpr int kGridAlpha = 40;
constexpr int kCountBarAlpha = 45;
constexpr int kManyBarsForUprightLabels = 16;
constexpr size_t kYearLabels = 6;
constexpr qreal kLowestScaleTop = 5;
constexpr int kScaleTicks = 6;
// A year's box and whiskers is this share of its slot.
constexpr qreal kBoxWidth = 0.6;

QColor foreground() { return theme::ThemeColor(nullptr, theme::ColorNameForeground); }

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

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

void transparentView(QChartView* view) {
  view->setRenderHint(QPainter::Antialiasing);
  view->setFrameShape(QFrame::NoFrame);
  view->setBackgroundBrush(Qt::NoBrush);
  view->setAutoFillBackground(false);
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(QString());
  view->setAttribute(Qt::WA_TranslucentBackground);
  view->viewport()->setAttribute(Qt::WA_TranslucentBackground);
  view->setMinimumHeight(kChartHeight);
}

// A scale of whole numbers from 0: at least up to kLowestScaleTop, so its ticks never fall
// between two whole numbers.
QValueAxis* valueAxis(const QString& title, qreal top) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(0, std::max(top, kLowestScaleTop));
  axis->setTickCount(kScaleTicks);
  axis->setLabelFormat(QStringLiteral("%d"));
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

// Years stand at the slots 0, 1, 2…; a label under every slot would not fit, so at most
// kYearLabels of them are named, evenly spaced.
QCategoryAxis* yearAxis(const std::vector<statistics::YearFigures>& years) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(-0.5, static_cast<qreal>(years.size()) - 0.5);
  const size_t step = std::max<size_t>(1, (years.size() + kYearLabels - 1) / kYearLabels);
  for (size_t i = 0; i < years.size(); i += step) axis->append(QString::number(years[i].Year), static_cast<qreal>(i));
  axis->setTitleText(QStringLiteral("Release year"));
  styleAxis(axis);
  axis->setGridLineVisible(false);
  return axis;
}

QString albumCount(size_t count) {
  return count == 1 ? QStringLiteral("1 album") : QStringLiteral("%1 albums").arg(count);
}

QString oneDecimal(double value) { return QString::number(value, 'f', std::fmod(value, 1.0) == 0 ? 0 : 1); }

}  // namespace

DRHistogramView::DRHistogramView(const std::vector<statistics::DRBar>& bars, bool animate,
                                 std::function<void(int dr)> onBar, QWidget* parent)
    : QChartView(parent), m_onBar(std::move(onBar)) {
  QChart* chart = glassChart(animate);
  // One set per bar, empty in every other slot, so each bar takes its own DR colour.
  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.8);
  QStringList categories;
  size_t highest = 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    m_drs.push_back(bars[i].DR);
    m_counts.push_back(bars[i].Albums.size());
    highest = std::max(highest, bars[i].Albums.size());
    categories << QString::number(bars[i].DR);
    auto* set = new QBarSet(QStringLiteral("DR %1").arg(bars[i].DR));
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
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(QStringLiteral("Left and Right choose a bar; its albums are listed below"));
  components::EnsureComponentAccessibility();
  setAccessibleName(QStringLiteral("Albums by average DR"));
}

QString DRHistogramView::AccessibleItemName(int item) const {
  const size_t i = static_cast<size_t>(item);
  return QStringLiteral("DR %1: %2").arg(m_drs[i]).arg(albumCount(m_counts[i]));
}

QRect DRHistogramView::AccessibleItemRect(int item) {
  const QRectF plot = chart()->plotArea();
  const qreal width = plot.width() / std::max<size_t>(1, m_drs.size());
  const QRectF bar(plot.left() + width * item, plot.top(), width, plot.height());
  return mapFromScene(chart()->mapToScene(bar)).boundingRect();
}

void DRHistogramView::ChooseDR(int dr) {
  const auto found = std::ranges::find(m_drs, dr);
  if (found != m_drs.end()) choose(static_cast<int>(found - m_drs.begin()));
}

void DRHistogramView::choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_drs.size()) return;
  m_chosen = index;
  // The chosen bar is outlined in the foreground colour.
  const auto sets = static_cast<QStackedBarSeries*>(chart()->series().front())->barSets();
  for (qsizetype i = 0; i < sets.size(); ++i) {
    sets[i]->setBorderColor(i == index ? foreground() : QColor(Qt::transparent));
  }
  if (m_onBar) m_onBar(m_drs[static_cast<size_t>(index)]);
}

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
  countSet->setColor(withAlpha(foreground(), kCountBarAlpha));
  countSet->setBorderColor(Qt::transparent);
  counts->append(countSet);
  counts->setBarWidth(kBoxWidth);

  auto* boxes = new QBoxPlotSeries;
  boxes->setName(QStringLiteral("DR: median, middle half"));
  boxes->setBoxWidth(kBoxWidth);
  boxes->setBrush(withAlpha(foreground(), kBoxFillAlpha));
  boxes->setPen(QPen(foreground(), 1.5));

  size_t most = 1;
  int highestDR = 1;
  for (const statistics::YearFigures& year : years) {
    *countSet << static_cast<qreal>(year.Albums);
    most = std::max(most, year.Albums);
    highestDR = std::max(highestDR, year.Highest);
    auto* box = new QBoxSet(year.Lowest, year.LowerQuartile, year.Median, year.UpperQuartile, year.Highest,
                            QString::number(year.Year));
    if (year.Sparse) {
      box->setBrush(Qt::NoBrush);
      box->setPen(QPen(foreground(), 1.5, Qt::DashLine));
    }
    boxes->append(box);
  }
  chart->addSeries(counts);
  chart->addSeries(boxes);

  QCategoryAxis* xAxis = yearAxis(years);
  QValueAxis* drAxis = valueAxis(QStringLiteral("Average DR"), highestDR + 1);
  QValueAxis* countAxis = valueAxis(QStringLiteral("Albums"), static_cast<qreal>(most));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(drAxis, Qt::AlignLeft);
  chart->addAxis(countAxis, Qt::AlignRight);
  counts->attachAxis(xAxis);
  counts->attachAxis(countAxis);
  boxes->attachAxis(xAxis);
  boxes->attachAxis(drAxis);
  chart->legend()->setAlignment(Qt::AlignBottom);

  auto* view = new QChartView(chart);
  transparentView(view);
  auto describe = [years](int index) {
    const statistics::YearFigures& y = years[static_cast<size_t>(index)];
    QString text = QStringLiteral("%1: %2\nmedian DR %3, middle half %4–%5")
                       .arg(y.Year).arg(albumCount(y.Albums), oneDecimal(y.Median),
                                        oneDecimal(y.LowerQuartile), oneDecimal(y.UpperQuartile));
    if (y.Sparse) text += QStringLiteral("\nfew albums: a rough figure");
    return text;
  };
  QObject::connect(boxes, &QBoxPlotSeries::hovered, view, [view, boxes, describe](bool status, QBoxSet* set) {
    if (!status) return QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), describe(static_cast<int>(boxes->boxSets().indexOf(set))), view);
  });
  QObject::connect(counts, &QBarSeries::hovered, view, [view, describe](bool status, int index, QBarSet*) {
    if (!status) return QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), describe(index), view);
  });
  return view;
}

QImage ChartImage(QChartView* view) {
  const qreal dpr = view->devicePixelRatioF();
  QImage image(QSize(qRound(view->width() * dpr), qRound(view->height() * dpr)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  QColor base = theme::ThemeColor(view, theme::ColorNameBackground);
  base.setAlpha(255);
  image.fill(base);
  QPainter painter(&image);
  view->render(&painter);
  return image;
}

}  // namespace mirolt::views
