#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <optional>

namespace mirolt::layout {

// The minimum size a layout honours for a child: the widget's minimumSizeHint() raised to any
// explicit minimumSize(), never negative.
QSize MinSizeOf(const QLayoutItem* item);
QSize MinSizeOf(const QWidget* widget);

// The smallest size that holds every one of `items` at its minimum size (0 × 0 for none).
QSize LargestMinOf(const QList<QLayoutItem*>& items);

// The theme's padding for `context`, in whole units.
int PaddingUnits(const QWidget* context);

// Common base of our layouts: keeps the items in insertion order and measures and places them
// in one routine, arrange(), so that the minimum size is always the one the placement needs.
// setGeometry runs it to place, minimumSize to measure over the rect of the last placement;
// sizeHint is the minimum size. A measure is kept until the layout is invalidated (a child
// changed its size hint, was shown or hidden, added or taken) or is asked for another rect:
// a window being fitted, shown and laid out asks the same question many times.
class ItemLayout : public QLayout {
 public:
  explicit ItemLayout(QWidget* parent = nullptr);
  ~ItemLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  void setGeometry(const QRect& rect) override;
  QSize minimumSize() const override;
  QSize sizeHint() const override { return minimumSize(); }
  Qt::Orientations expandingDirections() const override { return {}; }
  void invalidate() override;

 protected:
  // Whether arrange() only measures, or also gives each child its rectangle.
  enum class Pass { Measure, Place };

  // Measures the children for `rect` and returns the minimum size of the arrangement; in the
  // Place pass it also sets every child's geometry inside `rect`.
  virtual QSize arrange(const QRect& rect, Pass pass) const = 0;

  // Sets `item`'s geometry in the Place pass; does nothing while measuring.
  static void place(Pass pass, QLayoutItem* item, const QRect& rect);

  // The items whose widgets are visible (hidden widgets count as absent).
  QList<QLayoutItem*> visibleItems() const;
  // The theme's padding for the widget this layout manages, in whole units.
  int padding() const { return PaddingUnits(parentWidget()); }
  // arrange(rect, Pass::Measure), answered from the last measure while it still holds.
  QSize measuredFor(const QRect& rect) const;

  QList<QLayoutItem*> m_items;

 private:
  struct Measure {
    QRect rect;
    QSize size;
  };
  mutable std::optional<Measure> m_measure;
};

// Base of the layouts that wrap onto more lines when narrow, so their height follows their width:
// heightForWidth measures at any width, and minimumSize() reports the height at the width of the
// last placement (everything on one line before the first), asking the parent to measure again
// when a placement changes that height.
class WrappingLayout : public ItemLayout {
 public:
  using ItemLayout::ItemLayout;

  void setGeometry(const QRect& rect) override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 private:
  int m_placedWidth = QWIDGETSIZE_MAX;
};

// A plain container widget with `layout` holding `children` in order.
QWidget* NewContainer(ItemLayout* layout, std::initializer_list<QWidget*> children,
                      QWidget* parent = nullptr);

}  // namespace mirolt::layout
