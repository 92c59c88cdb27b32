#pragma once

#include <QStringList>

namespace mirolt::app {

// Asks for a restart: the event loop ends, and once the window's state is kept the program is
// started again (RestartIfRequested).
void RequestRestart();

// Starts the program again with `arguments` (those it was started with) when a restart was asked
// for. The program is started directly, never through a shell.
void RestartIfRequested(const QStringList& arguments);

}  // namespace mirolt::app
