#include "ui/window/console.h"

#include "core/dispatch.h"
#include "core/log.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace mirolt::ui {

LogConsole::LogConsole(QWidget* /*mainWindow*/) {
  m_window = new QWidget(nullptr, Qt::Window);
  m_window->setAttribute(Qt::WA_DeleteOnClose, false);
  m_window->setWindowTitle("Log Console");

  m_entry = new QPlainTextEdit(m_window);
  m_entry->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_entry->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_entry->setMaximumBlockCount(kMaxLogEntries);
  auto* layout = new QVBoxLayout(m_window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_entry);

  m_window->setFixedSize(kWidth, kHeight);
  m_window->show();

  // Comes to the front once the main window has opened. The timer dies with the window.
  QTimer::singleShot(kFocusDelayMs, m_window, [window = m_window.data()] {
    window->raise();
    window->activateWindow();
  });
}

LogConsole::~LogConsole() {
  // Once this returns, no thread is inside Write any more: the log takes the same lock.
  if (m_previousSink) core::SetLogSink(std::move(*m_previousSink));
  delete m_window;
}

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
  if (lines.isEmpty()) return;
  for (const QString& line : lines) m_entries.push_back(line);
  while (m_entries.size() > static_cast<size_t>(kMaxLogEntries)) m_entries.pop_front();
  if (!m_window) return;
  // Only the new lines go to the text area; it drops its oldest lines past the limit itself.
  m_entry->appendPlainText(lines.join('\n'));
  QTextCursor cursor = m_entry->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::StartOfLine);
  m_entry->setTextCursor(cursor);
  m_entry->ensureCursorVisible();
}

LogConsole* NewLogConsole(QWidget* mainWindow) {
  auto* console = new LogConsole(mainWindow);
  console->m_previousSink = core::SetLogSink([console](std::string_view record) { console->Write(record); });
  return console;
}

}  // namespace mirolt::ui
