#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

namespace mirolt::components {

// A widget that shows a list of items it paints or recycles rather than one widget per item
// (the artist grid, the sidebar's artists). Assistive technology gets every item through it,
// including those out of view: the widget is a list whose children are the items, each named,
// described by its place ("12 of 800"), focused while it is the current one of a focused
// widget, focused on request (which brings it into view) and pressed to open it.
class AccessibleItemSource {
 public:
  virtual ~AccessibleItemSource() = default;

  virtual int AccessibleItemCount() const = 0;
  virtual QString AccessibleItemName(int item) const = 0;
  // Where the item is, in the widget's coordinates.
  virtual QRect AccessibleItemRect(int item) = 0;
  // The item the keyboard stands on, -1 for none.
  virtual int AccessibleCurrentItem() const = 0;
  virtual void FocusAccessibleItem(int item) = 0;
  virtual void PressAccessibleItem(int item) = 0;
  // The role of the items: list items, or page tabs for a list of pages.
  virtual QAccessible::Role AccessibleItemRole() const { return QAccessible::ListItem; }
};

// Tells assistive technology that `item` of `widget`'s list has become the focused one.
void AnnounceAccessibleItem(QWidget* widget, int item);

}  // namespace mirolt::components
