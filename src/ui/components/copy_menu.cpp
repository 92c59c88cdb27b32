/*
 * Builds context menus that copy text to the clipboard and opens them without blocking. Both ways
 * in, a direct pop-up and a handler installed on a widget, pass their entries through the same
 * step that puts selected text first.
 */
#include "ui/components/copy_menu.h"

#include "ui/canvas/text_selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace mirolt::components {

std::vector<CopyEntry> WithSelectedText(const QWidget* widget, std::vector<CopyEntry> entries) {
  const QString selected = canvas::TextSelection::SelectedTextWithin(widget);
  if (selected.isEmpty()) return entries;
  const QString copy = QStringLiteral("Copy");
  // Only an exact "Copy" label is dropped, so an entry such as "Copy as text" stays in the menu
  // below the selection.
  std::erase_if(entries, [&](const CopyEntry& entry) { return entry.Label == copy; });
  entries.insert(entries.begin(), {copy, selected});
  return entries;
}

QMenu* NewCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const CopyEntry& entry : entries) {
    // The text is captured by value because the entry list may be gone by the time the action is
    // triggered.
    QObject::connect(menu->addAction(entry.Label), &QAction::triggered, menu,
                     [text = entry.Text] { QGuiApplication::clipboard()->setText(text); });
  }
  return menu;
}

void PopUpCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent, QPoint globalPos) {
  NewCopyMenu(WithSelectedText(parent, entries), parent)->popup(globalPos);
}

void AddCopyMenu(QWidget* widget, std::function<std::vector<CopyEntry>()> entries) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  // With the widget as context object the connection ends when the widget is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                   [widget, entries = std::move(entries)](QPoint pos) {
                     const std::vector<CopyEntry> shown = WithSelectedText(widget, entries());
                     if (!shown.empty()) NewCopyMenu(shown, widget)->popup(widget->mapToGlobal(pos));
                   });
}

}  // namespace mirolt::components
