#pragma once

#include <QString>
#include <QWidget>

namespace mirolt::views {

// Object name of the confirmation box, for finding it among the top-level widgets.
inline constexpr char kConfirmDialogObjectName[] = "ConfirmDialog";

// Asks the user a yes-or-no question in a modal box over `window` and waits for the answer.
// `acceptText` labels the button that goes ahead; the other one is "Cancel", which is also what
// Escape and closing the box choose. True when the user went ahead.
bool Confirm(QWidget* window, const QString& title, const QString& text, const QString& acceptText);

}  // namespace mirolt::views
