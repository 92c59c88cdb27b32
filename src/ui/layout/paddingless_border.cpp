#include "ui/layout/paddingless_border.h"

#include "core/log.h"

#include <QWidget>

namespace mirolt::layout {
namespace {

bool shown(const QWidget* widget) { return widget && !widget->isHidden(); }

}  // namespace

BorderLayout::BorderLayout(QWidget* top, QWidget* bottom, QWidget* left, QWidget* right,
                           QWidget* parent)
    : ItemLayout(parent), m_top(top), m_bottom(bottom), m_left(left), m_right(right) {}

bool BorderLayout::isEdge(const QLayoutItem* item) const {
  const QWidget* widget = const_cast<QLayoutItem*>(item)->widget();
  return widget && (widget == m_top || widget == m_bottom || widget == m_left ||
                    widget == m_right);
}

void BorderLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int g = kCustomPadding;
  const int x0 = rect.x();
  const int y0 = rect.y();

  int topHeight = 0;
  if (shown(m_top)) {
    const int h = MinSizeOf(m_top).height();
    m_top->setGeometry(x0, y0, rect.width(), h);
    topHeight = h + g;
  }
  int bottomHeight = 0;
  if (shown(m_bottom)) {
    const int h = MinSizeOf(m_bottom).height();
    m_bottom->setGeometry(x0, y0 + rect.height() - h, rect.width(), h);
    bottomHeight = h + g;
  }
  const int middleHeight = rect.height() - topHeight - bottomHeight;

  int leftWidth = 0;
  if (shown(m_left)) {
    const int w = MinSizeOf(m_left).width();
    m_left->setGeometry(x0, y0 + topHeight, w, middleHeight);
    leftWidth = w + g;
  }
  int rightWidth = 0;
  if (shown(m_right)) {
    const int w = MinSizeOf(m_right).width();
    m_right->setGeometry(x0 + rect.width() - w, y0 + topHeight, w, middleHeight);
    rightWidth = w + g;
  }

  const QRect centre(x0 + leftWidth, y0 + topHeight, rect.width() - leftWidth - rightWidth,
                     middleHeight);
  for (QLayoutItem* item : visibleItems()) {
    if (!isEdge(item)) item->setGeometry(centre);
  }
}

QSize BorderLayout::minimumSize() const {
  const int g = kCustomPadding;
  QSize size(0, 0);
  for (QLayoutItem* item : visibleItems()) {
    if (!isEdge(item)) size = size.expandedTo(MinSizeOf(item));
  }
  for (const QWidget* side : {m_left, m_right}) {
    if (!shown(side)) continue;
    const QSize min = MinSizeOf(side);
    size.setHeight(std::max(size.height(), min.height()));
    size.rwidth() += min.width() + g;
  }
  for (const QWidget* edge : {m_top, m_bottom}) {
    if (!shown(edge)) continue;
    const QSize min = MinSizeOf(edge);
    size.setWidth(std::max(size.width(), min.width()));
    size.rheight() += min.height() + g;
  }
  return size;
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
