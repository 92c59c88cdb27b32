#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace mirolt::app {

// What the window remembers between runs. It lives in its own small file in the user's state
// folder, never in the configuration, whose bytes only the user's saves change.
struct WindowState {
  QRect Geometry;          // position (with the frame) and size when not maximised, in units
  bool Maximised = false;
  QString Page;  // the sidebar page shown last, by its label; empty when not known

  bool operator==(const WindowState&) const = default;
};

// $XDG_STATE_HOME/mirolt-viewer/window-state, or ~/.local/state/mirolt-viewer/window-state when
// that is unset or not absolute. Empty when neither folder is known.
std::filesystem::path WindowStateFile();
// The log console's, console-state, in the same folder.
std::filesystem::path ConsoleStateFile();

// The text of the state file: one "key=value" line each for x, y, width, height and maximised,
// and "page" (percent-encoded UTF-8, as a page may be named after any artist) when one is known.
std::string WindowStateText(const WindowState& state);
// Reads that text back; a file without "page" is read as knowing no page. Anything else (a
// missing key, a value that is not a number, an empty size) gives nothing, and the window opens
// as on a first run.
std::optional<WindowState> ParseWindowState(const std::string& text);

std::optional<WindowState> LoadWindowState(const std::filesystem::path& file);
// Replaces the file in one step, making its folder if needed. Returns false when it could not.
bool SaveWindowState(const std::filesystem::path& file, const WindowState& state);

// Where a remembered geometry goes on the screens there are now (their available areas; the
// first is the primary screen): on the screen it overlaps most, or the primary one when it
// overlaps none, made no larger than that screen and moved until it lies wholly inside.
QRect PlaceOnScreens(QRect remembered, const QList<QRect>& screenAreas);

// Gives a window about to be shown the state remembered in `file`, if there is one: its
// geometry placed on the screens as above, and the maximised state. Returns that state, whose
// page is the caller's to open.
std::optional<WindowState> RestoreWindowState(QWidget& window, const std::filesystem::path& file);
// Remembers the window's normal geometry, maximised state and `page` in `file`; a failure is logged.
void RememberWindowState(const QWidget& window, const QString& page, const std::filesystem::path& file);

// Places the log console about to be shown as the main window is placed: its first size fitted
// to the screen, or the geometry remembered in `file` when it was last open.
void PlaceLogConsole(QWidget& console, const std::filesystem::path& file);

}  // namespace mirolt::app
