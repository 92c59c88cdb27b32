/*
 * Keeps a window's geometry, maximised flag and page as key=value lines in a small text file and
 * puts the window back from it. Saving runs from RememberWindowState through WindowStateText to a
 * whole-file replacement; restoring runs from the file through ParseWindowState and PlaceOnScreens
 * to the widget. When the file cannot be read or parsed, the window is left as it was. The log
 * console uses the same path with a file of its own.
 */
#include "app/window_state.h"

#include "app/user_folders.h"
#include "app/window_fit.h"
#include "core/file_replace.h"
#include "core/log.h"
#include "core/regular_file.h"
#include "ui/window/console.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <charconv>
#include <map>
#include <sstream>

namespace mirolt::app {
namespace {

constexpr const char* kStateFileName = "window-state";
constexpr const char* kConsoleStateFileName = "console-state";
constexpr std::uintmax_t kLargestStateFile = 4096;  // the real one is under 100 bytes

// The whole text has to be one number in int's range: "-5" is read, while "", "12px" and "+5" give
// nothing.
std::optional<int> parseInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An empty folder stays an empty path instead of becoming a bare file name in the working folder;
// loading and saving both take it as nowhere to keep the state.
std::filesystem::path stateFileNamed(const char* name) {
  const std::filesystem::path folder = UserFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
  return folder.empty() ? folder : folder / name;
}

}  // namespace

std::filesystem::path WindowStateFile() { return stateFileNamed(kStateFileName); }

std::filesystem::path ConsoleStateFile() { return stateFileNamed(kConsoleStateFileName); }

std::string WindowStateText(const WindowState& state) {
  const QRect& g = state.Geometry;
  std::ostringstream text;
  text << "x=" << g.x() << "\ny=" << g.y() << "\nwidth=" << g.width() << "\nheight=" << g.height()
       << "\nmaximised=" << (state.Maximised ? "true" : "false") << "\n";
  // Percent encoding keeps a line break in the page's name from splitting the line; "A B" is
  // written as A%20B.
  if (!state.Page.isEmpty()) text << "page=" << state.Page.toUtf8().toPercentEncoding().toStdString() << "\n";
  return text.str();
}

std::optional<WindowState> ParseWindowState(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The first '=' splits the line. A line without one, even a blank line, rejects the whole
    // file; of a repeated key the last value counts, and unknown keys are ignored.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // Looking up a missing key gives an empty string, which parseInt refuses, so each of the four
  // numbers is required. A missing page, by contrast, just reads as an empty name.
  std::optional<int> x = parseInt(values["x"]), y = parseInt(values["y"]);
  std::optional<int> width = parseInt(values["width"]), height = parseInt(values["height"]);
  const std::string& maximised = values["maximised"];
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  if (maximised != "true" && maximised != "false") return std::nullopt;
  const QString page = QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(values["page"])));
  return WindowState{QRect(*x, *y, *width, *height), maximised == "true", page};
}

std::optional<WindowState> LoadWindowState(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  Result<std::string> text = core::ReadRegularFile(file.string(), kLargestStateFile);
  return text ? ParseWindowState(*text) : std::nullopt;
}

bool SaveWindowState(const std::filesystem::path& file, const WindowState& state) {
  if (file.empty()) return false;
  std::error_code failed;
  std::filesystem::create_directories(file.parent_path(), failed);
  if (failed) return false;
  return core::ReplaceFile(file.string(), WindowStateText(state), core::FileAccess::KeepExisting).has_value();
}

// Picks the area that overlaps the remembered window most, or the first one when none does. With
// areas 1920 × 1080 side by side, an 800 × 600 window at x 1900 overlaps them by 20 × 600 and 780
// × 600, so it goes to the second and moves to x 1920.
QRect PlaceOnScreens(QRect remembered, const QList<QRect>& screenAreas) {
  if (screenAreas.isEmpty()) return remembered;
  QRect area = screenAreas.front();
  qint64 best = 0;
  for (const QRect& candidate : screenAreas) {
    const QRect overlap = candidate.intersected(remembered);
    const qint64 size = static_cast<qint64>(overlap.width()) * overlap.height();
    if (size > best) {
      best = size;
      area = candidate;
    }
  }
  return FitFramedInto(remembered, QMargins(), area);
}

std::optional<WindowState> RestoreWindowState(QWidget& window, const std::filesystem::path& file) {
  std::optional<WindowState> state = LoadWindowState(file);
  if (!state) return std::nullopt;
  QList<QRect> areas;
  // The primary screen goes first because PlaceOnScreens falls back to the front of the list.
  if (const QScreen* primary = QGuiApplication::primaryScreen()) areas.push_back(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) areas.push_back(screen->availableGeometry());
  }
  const QRect placed = PlaceOnScreens(state->Geometry, areas);
  window.resize(placed.size().expandedTo(window.minimumSize()));
  window.move(placed.topLeft());
  // Set after the normal size and position, so that leaving the maximised state has them to return
  // to.
  if (state->Maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return state;
}

void RememberWindowState(const QWidget& window, const QString& page, const std::filesystem::path& file) {
  const bool maximised = window.isMaximized();
  // Position with the frame, as move() takes it back; a maximised window only knows its normal
  // geometry without the frame.
  const WindowState state{maximised ? window.normalGeometry() : QRect(window.pos(), window.size()), maximised, page};
  if (!SaveWindowState(file, state)) core::Logf("WARN: cannot save the window state to {}", core::Quote(file.string()));
}

void PlaceLogConsole(QWidget& console, const std::filesystem::path& file) {
  FitWindowToScreen(console, QSize(ui::LogConsole::kWidth, ui::LogConsole::kHeight),
                    QSize(ui::LogConsole::kMinWidth, ui::LogConsole::kMinHeight));
  // Comes second so that a remembered geometry replaces the default size, and because restoring
  // holds the size to the minimum set just above.
  RestoreWindowState(console, file);
}

}  // namespace mirolt::app
