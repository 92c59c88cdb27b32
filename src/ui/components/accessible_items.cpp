/*
 * Shows the items of one widget to assistive technology as children of a list, without a widget
 * behind each. The list interface makes a child when its index is first asked for, registers it
 * with Qt and keeps its id, so later requests get the same object until the list interface is
 * destroyed. A child holds just its index and a guarded pointer to the widget, and asks the
 * widget's AccessibleItemSource for the rest at each query. In the other direction, a focus event
 * carries the widget and an index, which Qt resolves through the list's child().
 */
#include "ui/components/accessible_items.h"

#include "ui/components/accessibility_interfaces.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace mirolt::components {
namespace {

// One item of the list, by its place: it holds no widget, as most items have none.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The index is a place, not an identity: if the items are reordered, this object speaks for
  // whichever item stands there now.
  ItemAccessible(QWidget* widget, int item) : m_widget(widget), m_item(item) {}

  // The pointer is tested first, as source() has nothing to cast once the widget is gone. When a
  // list shrinks from 12 items to 10, the child at index 11 stays registered but turns invalid.
  bool isValid() const override { return m_widget && m_item < source()->AccessibleItemCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return source()->AccessibleItemName(m_item);
    if (t == QAccessible::Description) {
      // Indices start at 0 and spoken places at 1: index 11 of 800 reads "12 of 800".
      return QStringLiteral("%1 of %2").arg(m_item + 1).arg(source()->AccessibleItemCount());
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = source()->AccessibleItemRect(m_item);
    // Only the corner needs mapping, as the size is unchanged: an item at (10, 20) in a widget
    // whose corner is at (300, 200) on screen is reported at (310, 220).
    return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return source()->AccessibleItemRole(); }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    // The current item stays selected when the widget loses the keyboard; it is focused only while
    // the widget has focus too.
    const bool current = source()->AccessibleCurrentItem() == m_item;
    state.focusable = true;
    state.selectable = true;
    state.focused = current && m_widget->hasFocus();
    state.selected = current;
    // Both areas are in widget coordinates. An item scrolled out of view doesn't meet the visible
    // region, and a hidden widget has an empty one.
    state.offscreen = m_widget->visibleRegion().intersected(source()->AccessibleItemRect(m_item)).isEmpty();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to void*: the action interface is a second base at
    // its own address, and a bare `this` would point at the wrong one.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    // A client may hold on to an item after the list has shrunk; its actions then do nothing.
    if (!isValid()) return;
    if (name == pressAction()) source()->PressAccessibleItem(m_item);
    if (name == setFocusAction()) {
      // Both steps are needed, because state() calls an item focused only if its widget has focus
      // and the item is the current one.
      m_widget->setFocus(Qt::OtherFocusReason);
      source()->FocusAccessibleItem(m_item);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const QWidget* Widget() const { return m_widget.data(); }
  int Index() const { return m_item; }

 private:
  AccessibleItemSource* source() const { return dynamic_cast<AccessibleItemSource*>(m_widget.data()); }


  // Clears itself when the widget is destroyed, which is what isValid() relies on.
  QPointer<QWidget> m_widget;
  int m_item;
};

}  // namespace

ItemListAccessible::ItemListAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}

// The items belong to no QObject whose end would make Qt drop them, so the list deletes each one
// it registered.
ItemListAccessible::~ItemListAccessible() {
  for (QAccessible::Id id : std::as_const(m_items)) QAccessible::deleteAccessibleInterface(id);
}

AccessibleItemSource* ItemListAccessible::source() const { return dynamic_cast<AccessibleItemSource*>(widget()); }

int ItemListAccessible::childCount() const { return source()->AccessibleItemCount(); }

// Returns null outside 0 to childCount() - 1. The hash is mutable so that this const query can
// record the items it makes.
QAccessibleInterface* ItemListAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (auto found = m_items.constFind(index); found != m_items.constEnd()) return QAccessible::accessibleInterface(*found);
  auto* item = new ItemAccessible(widget(), index);
  // Registering hands the item to Qt and yields the id by which it is found again and finally
  // deleted.
  m_items.insert(index, QAccessible::registerAccessibleInterface(item));
  return item;
}

int ItemListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Every item knows its place; only this list's own items count.
  const auto* item = dynamic_cast<const ItemAccessible*>(child);
  return item && item->Widget() == widget() ? item->Index() : -1;
}

// Takes screen coordinates and tries the items in order, so the first that contains the point
// wins; a point in a gap gives null.
QAccessibleInterface* ItemListAccessible::childAt(int x, int y) const {
  const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
  for (int item = 0; item < childCount(); ++item) {
    if (source()->AccessibleItemRect(item).contains(local)) return child(item);
  }
  return nullptr;
}

QAccessibleInterface* ItemListAccessible::focusChild() const {
  const int current = source()->AccessibleCurrentItem();
  // A current item of -1 means none; child() rejects an index past the end.
  return widget()->hasFocus() && current >= 0 ? child(current) : nullptr;
}

void AnnounceAccessibleItem(QWidget* widget, int item) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::Focus);
  event.setChild(item);
  QAccessible::updateAccessibility(&event);
}

}  // namespace mirolt::components
