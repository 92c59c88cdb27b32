#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/error.h"
#include "core/log.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mirolt::ui {

// The "Log Console" window: shows the newest log lines in a monospaced, unwrapped, read-only
// text area and passes every record on to standard error. The process log is pointed at
// Write(); the lines logged before the console opened are shown first. Under the text, "Copy
// all" puts every kept line on the clipboard and "Save" writes them to a file the user picks.
class LogConsole : public QObject {
 public:
  // What the console keeps: the newest lines, at most this many and this many characters in all,
  // each line cut short at kMaxLineChars.
  static constexpr int kMaxLogEntries = 5000;
  static constexpr qsizetype kMaxLogChars = 1 << 20;
  static constexpr qsizetype kMaxLineChars = 2000;
  // The size the window asks for at first, and the least it can be made: a few lines of the
  // log with the buttons under them.
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 200;
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 120;
  static constexpr int kFocusDelayMs = 1000;

  // Gives the window, before it shows, its size and position (on the screen there is, or where
  // the user left it last time).
  using Placement = std::function<void(QWidget& window)>;

  // Creates the console window, resizable, kWidth × kHeight unless `place` says otherwise, and
  // shows it. The main window is not used; it is accepted so the caller's wiring reads the same
  // as for the other windows.
  explicit LogConsole(QWidget* mainWindow = nullptr, const Placement& place = {});
  ~LogConsole() override;

  // Takes one log record from any thread: copies it to standard error at once and hands its
  // non-empty lines to the UI thread, which keeps the newest kMaxLogEntries.
  void Write(std::string_view record);

  QWidget* Window() const { return m_window; }
  QStringList Entries() const { return QStringList(m_entries.begin(), m_entries.end()); }
  QPushButton* CopyAllButton() const { return m_copyAll; }
  QPushButton* SaveButton() const { return m_save; }
  // The outcome of the last copy or save, shown beside the buttons.
  QLabel* Status() const { return m_status; }

  // Writes every kept line, each ending in a newline, to `path`, replacing the file whole or
  // not at all. Shows the outcome beside the buttons.
  Result<void> SaveTo(const QString& path);

 private:
  void flushPending();
  // Adds records already passed on to standard error: their non-empty lines, on the UI thread.
  void showRecords(const std::vector<std::string>& records);
  void appendLines(const QStringList& lines);
  void copyAll();
  void askAndSave();

  QPointer<QWidget> m_window;
  QPlainTextEdit* m_entry = nullptr;
  QPushButton* m_copyAll = nullptr;
  QPushButton* m_save = nullptr;
  QLabel* m_status = nullptr;
  std::deque<QString> m_entries;
  qsizetype m_entriesChars = 0;

  // Lines written by other threads wait here until the UI thread takes them, so a burst of
  // records costs one refresh of the text area instead of one per line.
  std::mutex m_pendingMutex;
  QStringList m_pending;
  qsizetype m_pendingChars = 0;
  bool m_flushQueued = false;

  // The log's previous destination, put back when the console goes (set by NewLogConsole).
  std::optional<core::LogSink> m_previousSink;
  friend LogConsole* NewLogConsole(QWidget* mainWindow, const Placement& place);
};

// Creates the console, placed by `place`, and points the process log at it.
LogConsole* NewLogConsole(QWidget* mainWindow, const LogConsole::Placement& place = {});

}  // namespace mirolt::ui
