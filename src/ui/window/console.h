#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/log.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

class QPlainTextEdit;

namespace mirolt::ui {

// The "Log Console" window: shows the newest log lines in a monospaced, unwrapped text area and
// passes every record on to standard error. The process log is pointed at Write().
class LogConsole : public QObject {
 public:
  static constexpr int kMaxLogEntries = 5000;
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 200;
  static constexpr int kFocusDelayMs = 1000;

  // Creates and shows the console window. The main window is not used; it is accepted so the
  // caller's wiring reads the same as for the other windows.
  explicit LogConsole(QWidget* mainWindow = nullptr);
  ~LogConsole() override;

  // Takes one log record from any thread: copies it to standard error at once and hands its
  // non-empty lines to the UI thread, which keeps the newest kMaxLogEntries.
  void Write(std::string_view record);

  QWidget* Window() const { return m_window; }
  QStringList Entries() const { return QStringList(m_entries.begin(), m_entries.end()); }

 private:
  void flushPending();

  QPointer<QWidget> m_window;
  QPlainTextEdit* m_entry = nullptr;
  std::deque<QString> m_entries;

  // Lines written by other threads wait here until the UI thread takes them, so a burst of
  // records costs one refresh of the text area instead of one per line.
  std::mutex m_pendingMutex;
  QStringList m_pending;
  bool m_flushQueued = false;

  // The log's previous destination, put back when the console goes (set by NewLogConsole).
  std::optional<core::LogSink> m_previousSink;
  friend LogConsole* NewLogConsole(QWidget* mainWindow);
};

// Creates the console and points the process log at it.
LogConsole* NewLogConsole(QWidget* mainWindow);

}  // namespace mirolt::ui
