#pragma once

#include <QString>
#include <QWidget>

#include <chrono>

namespace mirolt::components {

// Toast geometry and timing.
constexpr float kToastSidePadding = 8;    // left and right of the text; none above or below
constexpr float kToastBottomOffset = 64;  // between the toast's bottom edge and the window's
constexpr std::chrono::milliseconds kToastDuration{3000};

// Object name of every toast widget, for finding them among the window's children.
inline constexpr char kToastObjectName[] = "Toast";

// Shows `msg` in a small pop-up over the window content, its left edge at the window's middle and
// its bottom 64 units above the window's bottom, and hides it after 3 s. The text shows on one
// line (see DisplayText). Several toasts may show
// at once; each is used once. Safe from any thread: the work is handed to the UI thread.
void ShowToast(const QString& msg, QWidget* window);

}  // namespace mirolt::components
