#pragma once

#include <QAccessible>

#include <optional>

class QAccessibleInterface;
class QWidget;

namespace mirolt::components {

// Installs, once, how assistive technology sees the components the viewer draws itself: taps as
// buttons, links, page tabs or toggles (named by their text, or by the accessible name set on an
// icon-only one), DR badges as "DR 12" with their meaning, labels as text named by what they show,
// cards as groupings named by their title, and an AccessibleItemSource as a list of its items. The widgets' constructors call it, so every
// program built from them (the viewer, the tools, the tests) exposes them alike.
void EnsureComponentAccessibility();

// Gives a plain widget a role for assistive technology (a table, a row), named by its accessible
// name. Call before it first shows.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);
// Makes `widget` a message assistive technology reads out as it appears (a notice, a toast): an
// alert named by its accessible name. Call before it first shows.
void MarkAsAlert(QWidget* widget);
// Reads `widget`'s alert out now, as it shows or its message changes.
void AnnounceAlert(QWidget* widget);

// Whether a node of `role` is one a person acts on, as opposed to text, pictures and panes.
bool IsInteractiveRole(QAccessible::Role role);

}  // namespace mirolt::components
