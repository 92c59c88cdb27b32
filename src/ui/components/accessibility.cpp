/*
 * Gives widgets that draw themselves a place in Qt's accessibility tree. Qt passes an object to
 * the installed factory, which tests it against the known types in a fixed order and returns the
 * wrapper for the first match, or null to leave the object to Qt's other factories. Qt then keeps
 * that interface for the object, so the role, passed in when the wrapper is built, stays fixed.
 * Names, descriptions and states are instead read from the widget at each query and follow its
 * changes. A role stored as a property on the widget comes before its type.
 */
#include "ui/components/accessibility.h"

#include "album_collection/dr_scale.h"
#include "ui/canvas/text_object.h"
#include "ui/components/accessibility_interfaces.h"
#include "ui/components/card.h"
#include "ui/components/link_label.h"
#include "ui/components/squircle.h"
#include "ui/components/tappable.h"
#include "ui/components/text_label.h"
#include "ui/components/virtual_list.h"

#include <QAccessibleWidget>

#include <mutex>

namespace mirolt::components {
namespace {

// Taps, whatever they look like: the role, name and toggle state the control gives, and one
// action that taps it.
class TappableAccessible : public QAccessibleWidget {
 public:
  // The role is read once, here; text(), state() and actionNames() ask the tappable again at each
  // call.
  explicit TappableAccessible(Tappable* tappable) : QAccessibleWidget(tappable, tappable->AccessibleRole()) {}

  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins over the control's own text, so an icon-only control can be
    // named from outside.
    if (t == QAccessible::Name) {
      const QString set = widget()->accessibleName();
      return set.isEmpty() ? tappable()->AccessibleText() : set;
    }
    // The tooltip stands in only while no description is set; a set one falls through to the base
    // class, which returns it.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) return widget()->toolTip();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // The optional has three outcomes: empty means not a toggle and leaves both flags alone, false
    // gives a checkable control that is off, true one that is on.
    if (const std::optional<bool> checked = tappable()->AccessibleChecked()) {
      state.checkable = true;
      state.checked = *checked;
    }
    if (tappable()->AccessibleSelected()) {
      state.selectable = true;
      state.selected = true;
    }
    return state;
  }

  QStringList actionNames() const override {
    // Tests whether the optional holds a value, not the value itself: a toggle that is off still
    // offers the toggle action rather than press.
    return tappable()->AccessibleChecked() ? QStringList{toggleAction()} : QStringList{pressAction()};
  }
  void doAction(const QString& name) override {
    // Both names lead to the same tap, so it doesn't matter which of the two actionNames()
    // offered.
    if (name == pressAction() || name == toggleAction()) tappable()->Tapped();
  }

 private:
  // The static cast holds because the constructor accepts nothing but a Tappable.
  Tappable* tappable() const { return static_cast<Tappable*>(widget()); }
};

// "DR 12", with what the figure means as the description.
class BadgeAccessible : public QAccessibleWidget {
 public:
  explicit BadgeAccessible(Squircle* badge) : QAccessibleWidget(badge, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const int8_t value = static_cast<const Squircle*>(widget())->Value();
    if (t == QAccessible::Name) {
      // The unmeasured value is a marker, not a figure, so it gets words of its own; a value of 12
      // gives "DR 12". The description below is looked up for either case.
      return value == collection::kDrUnmeasured ? QStringLiteral("DR not measured")
                                                : QStringLiteral("DR %1").arg(value);
    }
    if (t == QAccessible::Description) return QString::fromStdString(collection::DrDescription(value));
    return QAccessibleWidget::text(t);
  }
};

// A widget read by a text it shows (a label's text, a card's title) unless an accessible name
// is set on it.
class ShownTextAccessible : public QAccessibleWidget {
 public:
  using ShownText = QString (*)(const QWidget*);
  // `shown` is a plain function pointer, so the lambdas passed in cannot capture anything. They
  // get the widget at each call, which keeps the name in step with the text on show.
  ShownTextAccessible(QWidget* widget, QAccessible::Role role, ShownText shown)
      : QAccessibleWidget(widget, role), m_shown(shown) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return m_shown(widget());
    return QAccessibleWidget::text(t);
  }

 private:
  ShownText m_shown;
};

// A web address, read by the address and opened by its one action.
class LinkAccessible : public ShownTextAccessible {
 public:
  explicit LinkAccessible(LinkLabel* link)
      : ShownTextAccessible(link, QAccessible::Link,
                            [](const QWidget* w) { return static_cast<const LinkLabel*>(w)->Address(); }) {}

  QStringList actionNames() const override {
    // When IsLink() is false the list is empty and no action is offered, though the role stays
    // Link.
    return static_cast<const LinkLabel*>(widget())->IsLink() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) static_cast<LinkLabel*>(widget())->Activate();
  }
};

// The key under which SetAccessibleRole() stores a role, as an int, for componentInterface() to
// read back.
constexpr char kRoleProperty[] = "miroltAccessibleRole";

// The factory Qt calls; it goes by the object's type and ignores the class name. Order matters
// because the first match wins: a Tappable with a role property becomes a plain widget of that
// role, without the tap action. An AeroButton without one, being a Tappable, gets a
// TappableAccessible. Qt takes over the returned interface.
QAccessibleInterface* componentInterface(const QString&, QObject* object) {
  // isValid() tells a property that was never set from one holding role 0, which toInt() alone
  // could not.
  if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->property(kRoleProperty).isValid()) {
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(kRoleProperty).toInt()));
  }
  // AccessibleItemSource is no QObject, so only dynamic_cast can find it beside the widget's other
  // bases.
  if (auto* widget = qobject_cast<QWidget*>(object); widget && dynamic_cast<AccessibleItemSource*>(object)) {
    return new ItemListAccessible(widget);
  }
  if (auto* tappable = qobject_cast<Tappable*>(object)) return new TappableAccessible(tappable);
  // Its rows are widgets of their own, which assistive technology finds as its children.
  if (auto* list = dynamic_cast<VirtualList*>(object)) return new QAccessibleWidget(list, QAccessible::List);
  if (auto* badge = qobject_cast<Squircle*>(object)) return new BadgeAccessible(badge);
  if (auto* card = qobject_cast<Card*>(object)) {
    return new ShownTextAccessible(card, QAccessible::Grouping,
                                   [](const QWidget* w) { return static_cast<const Card*>(w)->Title(); });
  }
  if (auto* link = dynamic_cast<LinkLabel*>(object)) return new LinkAccessible(link);
  if (auto* label = dynamic_cast<TextLabel*>(object)) {
    return new ShownTextAccessible(label, QAccessible::StaticText,
                                   [](const QWidget* w) { return static_cast<const TextLabel*>(w)->Text(); });
  }
  // Painted text, as in a card's title.
  if (auto* text = dynamic_cast<canvas::TextObject*>(object)) {
    return new ShownTextAccessible(text, QAccessible::StaticText,
                                   [](const QWidget* w) { return static_cast<const canvas::TextObject*>(w)->Text(); });
  }
  return nullptr;
}

}  // namespace

void EnsureComponentAccessibility() {
  static std::once_flag installed;
  // Widget constructors call this over and over; the flag lets the first call install the factory
  // and the others return at once.
  std::call_once(installed, [] { QAccessible::installFactory(componentInterface); });
}

// Installs the factory as well, since a plain widget's constructor does not. The property has to
// be there before Qt first asks for the widget's interface: the one Qt keeps would not pick up a
// later role.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  EnsureComponentAccessibility();
  widget->setProperty(kRoleProperty, static_cast<int>(role));
}

void MarkAsAlert(QWidget* widget) { SetAccessibleRole(widget, QAccessible::AlertMessage); }

void AnnounceAlert(QWidget* widget) {
  // With no assistive technology listening there is nobody to tell, so the event is not even
  // built.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
}

// Lists and tables count along with their items and cells. Roles not named here are passive, among
// them the StaticText of labels and badges, the Grouping of cards and AlertMessage.
bool IsInteractiveRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::ScrollBar:
    case QAccessible::MenuItem:
    case QAccessible::Chart:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
      return true;
    default:
      return false;
  }
}

}  // namespace mirolt::components
