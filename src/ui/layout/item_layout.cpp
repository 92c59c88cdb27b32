/*
 * Does the measuring and placing that the layouts share: a subclass supplies arrange(), which
 * setGeometry runs to place and the size queries run to measure. Minimum sizes pass through a
 * cache of one entry, keyed by the rect, so whatever changes the items has to clear it. Wrapping
 * layouts measure at the last placed width instead of the current geometry.
 */
#include "ui/layout/item_layout.h"

#include "ui/theme/theme.h"

#include <QWidget>

#include <cmath>

namespace mirolt::layout {

QSize MinSizeOf(const QWidget* widget) {
  const QSize size = widget->minimumSizeHint().expandedTo(widget->minimumSize());
  return size.expandedTo(QSize(0, 0));
}

QSize MinSizeOf(const QLayoutItem* item) {
  if (const QWidget* widget = const_cast<QLayoutItem*>(item)->widget()) return MinSizeOf(widget);
  return item->minimumSize().expandedTo(QSize(0, 0));
}

QSize LargestMinOf(const QList<QLayoutItem*>& items) {
  QSize size(0, 0);
  for (const QLayoutItem* item : items) size = size.expandedTo(MinSizeOf(item));
  return size;
}

int PaddingUnits(const QWidget* context) {
  return static_cast<int>(std::lround(theme::ThemeSize(context, theme::SizeNamePadding)));
}

ItemLayout::ItemLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

// The layout owns its items; deleting a widget's item leaves the widget itself to its parent.
ItemLayout::~ItemLayout() {
  while (!m_items.isEmpty()) delete m_items.takeFirst();
}

void ItemLayout::addItem(QLayoutItem* item) {
  m_items.append(item);
  m_measure.reset();
}

int ItemLayout::count() const { return static_cast<int>(m_items.size()); }

// value() answers null for an index out of range, which is how Qt's loops over a layout find the
// end.
QLayoutItem* ItemLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem* ItemLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  m_measure.reset();
  // Ownership passes to the caller, as the destructor no longer sees the item.
  return m_items.takeAt(index);
}

void ItemLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, Pass::Place);
}

QSize ItemLayout::minimumSize() const { return measuredFor(geometry()); }

void ItemLayout::invalidate() {
  m_measure.reset();
  QLayout::invalidate();
}

QSize ItemLayout::measuredFor(const QRect& rect) const {
  if (!m_measure || m_measure->rect != rect) m_measure = Measure{rect, arrange(rect, Pass::Measure)};
  return m_measure->size;
}

void ItemLayout::place(Pass pass, QLayoutItem* item, const QRect& rect) {
  if (pass == Pass::Place) item->setGeometry(rect);
}

QList<QLayoutItem*> ItemLayout::visibleItems() const {
  QList<QLayoutItem*> visible;
  for (QLayoutItem* item : m_items) {
    const QWidget* widget = item->widget();
    // isHidden() rather than !isVisible(), so children still count while their window is not yet
    // shown. Items without a widget are kept too.
    if (widget && widget->isHidden()) continue;
    visible.append(item);
  }
  return visible;
}

void WrappingLayout::setGeometry(const QRect& rect) {
  // Must be read before m_placedWidth changes, since minimumSize() measures at that width.
  const int before = minimumSize().height();
  m_placedWidth = rect.width();
  ItemLayout::setGeometry(rect);
  // Only a changed height asks the parent to lay out again; invalidating after every placement
  // could keep the layout passes going without end.
  if (minimumSize().height() != before) invalidate();
}

QSize WrappingLayout::minimumSize() const { return measuredFor(QRect(0, 0, m_placedWidth, 0)); }

// Calls arrange() directly, so that trying out widths does not push the minimum size out of the
// one-entry cache.
int WrappingLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), Pass::Measure).height(); }

QWidget* NewContainer(ItemLayout* layout, std::initializer_list<QWidget*> children,
                      QWidget* parent) {
  auto* container = new QWidget(parent);
  // Set before the children are added, so that addWidget() can make the container their parent.
  container->setLayout(layout);
  for (QWidget* child : children) {
    if (child) layout->addWidget(child);
  }
  return container;
}

}  // namespace mirolt::layout
