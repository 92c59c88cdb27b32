#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

namespace mirolt::layout {

// The minimum size a layout honours for a child: the widget's minimumSizeHint() raised to any
// explicit minimumSize(), never negative.
QSize MinSizeOf(const QLayoutItem* item);
QSize MinSizeOf(const QWidget* widget);

// Common base of our layouts: keeps the items in insertion order. Subclasses implement
// setGeometry (placing) and minimumSize (measuring); sizeHint is the minimum size.
class ItemLayout : public QLayout {
 public:
  explicit ItemLayout(QWidget* parent = nullptr);
  ~ItemLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override { return minimumSize(); }
  Qt::Orientations expandingDirections() const override { return {}; }

 protected:
  // The items whose widgets are visible (hidden widgets count as absent).
  QList<QLayoutItem*> visibleItems() const;

  QList<QLayoutItem*> m_items;
};

// A plain container widget with `layout` holding `children` in order.
QWidget* NewContainer(ItemLayout* layout, std::initializer_list<QWidget*> children,
                      QWidget* parent = nullptr);

}  // namespace mirolt::layout
