/*
 * Arranges up to four edge widgets around a stacked centre. The edges are known by the pointers
 * given to the constructor, yet they are also ordinary items of the layout, so arrange() places
 * them through the pointers first and then skips them when it walks the items. Both passes use the
 * same bands, which ties the reported minimum to the placement. NewBorder adds centre objects and
 * edges alike to the layout, which gives them the container as parent.
 */
#include "ui/layout/paddingless_border.h"

#include "core/log.h"

#include <QWidget>

#include <algorithm>

namespace mirolt::layout {
namespace {

bool shown(const QWidget* widget) { return widget && !widget->isHidden(); }

}  // namespace

BorderLayout::BorderLayout(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right,
                           QWidget* parent)
    : ItemLayout(parent), m_top(top), m_bottom(bottom), m_left(left), m_right(right) {}

bool BorderLayout::isEdge(const QLayoutItem* item) const {
  const QWidget* widget = const_cast<QLayoutItem*>(item)->widget();
  // The null check matters: an item without a widget would otherwise match any edge that is
  // absent, and be left out of the centre.
  return widget && (widget == m_top || widget == m_bottom || widget == m_left ||
                    widget == m_right);
}

QSize BorderLayout::arrange(const QRect& rect, Pass pass) const {
  // Each shown edge at its minimum size, taking a band of its side (the gap after it included).
  const auto minOf = [](const QWidget* edge) { return shown(edge) ? MinSizeOf(edge) : QSize(0, 0); };
  // An absent or hidden edge takes no band, not even the gap, so the centre grows into its place.
  const auto band = [](const QWidget* edge, int length) { return shown(edge) ? length + kCustomPadding : 0; };
  const QSize top = minOf(m_top);
  const QSize bottom = minOf(m_bottom);
  const QSize left = minOf(m_left);
  const QSize right = minOf(m_right);
  const int topBand = band(m_top, top.height());
  const int bottomBand = band(m_bottom, bottom.height());
  const int leftBand = band(m_left, left.width());
  const int rightBand = band(m_right, right.width());

  const int middleHeight = rect.height() - topBand - bottomBand;
  if (pass == Pass::Place) {
    if (shown(m_top)) m_top->setGeometry(rect.x(), rect.y(), rect.width(), top.height());
    if (shown(m_bottom)) {
      m_bottom->setGeometry(rect.x(), rect.y() + rect.height() - bottom.height(), rect.width(), bottom.height());
    }
    if (shown(m_left)) m_left->setGeometry(rect.x(), rect.y() + topBand, left.width(), middleHeight);
    if (shown(m_right)) {
      m_right->setGeometry(rect.x() + rect.width() - right.width(), rect.y() + topBand, right.width(), middleHeight);
    }
  }

  // In a 200 × 100 area at (0, 0) with a top 20 high, a bottom 10 high, a left 30 wide and no
  // right, the centre is 170 × 70 at (30, 20).
  const QRect centre(rect.x() + leftBand, rect.y() + topBand, rect.width() - leftBand - rightBand, middleHeight);
  QList<QLayoutItem*> centreItems;
  for (QLayoutItem* item : visibleItems()) {
    if (isEdge(item)) continue;
    place(pass, item, centre);
    centreItems.append(item);
  }
  const QSize centreMin = LargestMinOf(centreItems);
  // Top and bottom span the full width, so they compete with the whole middle row: a centre of 100
  // beside a left of 30 needs 130, but a top of 150 raises the width to 150.
  const int width = std::max({centreMin.width() + leftBand + rightBand, top.width(), bottom.width()});
  // Left, centre and right share one band, so the tallest sets its height; top and bottom are
  // added to it.
  const int middleMinHeight = std::max({centreMin.height(), left.height(), right.height()});
  return {width, middleMinHeight + topBand + bottomBand};
}

BorderLayout* NewBorderLayout(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right) {
  return new BorderLayout(top, bottom, left, right);
}

QWidget* NewBorder(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right,
                   std::vector<QWidget*> objects, QWidget* parent) {
  if (objects.size() == 1 && objects.front() == nullptr) {
    core::Log("Border layout requires only 4 parameters, optional items cannot be nil");
    objects.clear();
  }
  auto* layout = NewBorderLayout(top, bottom, left, right);
  auto* container = new QWidget(parent);
  container->setLayout(layout);
  for (QWidget* object : objects) {
    if (object) layout->addWidget(object);
  }
  for (QWidget* edge : {top, bottom, left, right}) {
    if (edge) layout->addWidget(edge);
  }
  return container;
}

}  // namespace mirolt::layout
