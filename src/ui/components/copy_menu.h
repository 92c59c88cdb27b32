#pragma once

#include <QMenu>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace mirolt::components {

// One entry of a context menu that puts text on the clipboard: "Copy", "Copy as text".
struct CopyEntry {
  QString Label;
  QString Text;
};

// A context menu whose entries put their text on the clipboard. The menu deletes itself once
// closed.
QMenu* NewCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent);

// Pops the copy menu up at `globalPos`, without waiting for it to close.
void PopUpCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent, QPoint globalPos);

// Gives `widget` a context menu (right click, the menu key, Shift+F10) with the entries
// `entries()` returns when the menu opens.
void AddCopyMenu(QWidget* widget, std::function<std::vector<CopyEntry>()> entries);

}  // namespace mirolt::components
