#include "ui/window/console.h"

#include "core/dispatch.h"
#include "core/log.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace mirolt::ui {

LogConsole::LogConsole(QWidget* /*mainWindow*/) {
  m_window = new QWidget(nullptr, Qt::Window);
  m_window->setAttribute(Qt::WA_DeleteOnClose, false);
  m_window->setWindowTitle("Log Console");

  m_entry = new QPlainTextEdit(m_window);
  m_entry->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_entry->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(m_window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_entry);

  m_window->setFixedSize(kWidth, kHeight);
  m_window->show();

  // Comes to the front once the main window has opened.
  QPointer<QWidget> window = m_window;
  core::RunTask([window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kFocusDelayMs));
    core::RunOnUi([window] {
      if (!window) return;
      window->raise();
      window->activateWindow();
    });
  });
}

LogConsole::~LogConsole() { delete m_window; }

void LogConsole::Write(std::string_view record) {
  core::WriteToStandardError(record);

  QString text = QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size()));
  while (text.endsWith('\n')) text.chop(1);
  if (text.isEmpty()) return;

  bool queueFlush = false;
  {
    std::lock_guard lock(m_pendingMutex);
    for (const QString& line : text.split('\n')) {
      if (!line.isEmpty()) m_pending.push_back(line);
    }
    queueFlush = !m_flushQueued;
    m_flushQueued = true;
  }
  if (queueFlush) {
    QPointer<LogConsole> self = this;
    core::RunOnUi([self] {
      if (self) self->flushPending();
    });
  }
}

void LogConsole::flushPending() {
  QStringList lines;
  {
    std::lock_guard lock(m_pendingMutex);
    lines.swap(m_pending);
    m_flushQueued = false;
  }
  for (QString& line : lines) m_entries.push_back(std::move(line));
  while (m_entries.size() > static_cast<size_t>(kMaxLogEntries)) m_entries.pop_front();
  showEntries();
}

void LogConsole::showEntries() {
  if (!m_window) return;
  m_entry->setPlainText(QStringList(m_entries.begin(), m_entries.end()).join('\n'));
  if (m_entries.empty()) return;
  QTextCursor cursor = m_entry->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::StartOfLine);
  m_entry->setTextCursor(cursor);
  m_entry->ensureCursorVisible();
}

LogConsole* NewLogConsole(QWidget* mainWindow) {
  auto* console = new LogConsole(mainWindow);
  QPointer<LogConsole> guarded = console;
  core::SetLogSink([guarded](std::string_view record) {
    if (guarded) {
      guarded->Write(record);
    } else {
      core::WriteToStandardError(record);
    }
  });
  return console;
}

}  // namespace mirolt::ui
