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

// The entries of `widget`'s context menu as it offers them: while text is selected within the
// widget, "Copy" of the selection comes first and stands in for the widget's own "Copy".
std::vector<CopyEntry> WithSelectedText(const QWidget* widget, std::vector<CopyEntry> entries);

// A context menu whose entries put their text on the clipboard. The menu deletes itself once
// closed.
QMenu* NewCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent);

// Pops the copy menu of `parent` up at `globalPos`, without waiting for it to close; text selected
// within `parent` is offered first (see WithSelectedText).
void PopUpCopyMenu(const std::vector<CopyEntry>& entries, QWidget* parent, QPoint globalPos);

// Gives `widget` a context menu (right click, the menu key, Shift+F10) with the entries
// `entries()` returns when the menu opens.
void AddCopyMenu(QWidget* widget, std::function<std::vector<CopyEntry>()> entries);

}  // namespace mirolt::components
