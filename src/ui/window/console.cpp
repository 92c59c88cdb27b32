#include "ui/window/console.h"

#include "core/dispatch.h"
#include "core/log.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace mirolt::ui {
namespace {

constexpr const char* kSaveDialogTitle = "Save log";
constexpr const char* kSuggestedFileName = "mirolt-log.txt";

// A record's non-empty lines; trailing newlines and blank lines between lines are dropped, and a
// line longer than the console keeps one is cut short.
QStringList recordLines(std::string_view record) {
  QString text = QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size()));
  QStringList lines = text.split('\n');
  lines.removeAll(QString());
  for (QString& line : lines) {
    if (line.size() > LogConsole::kMaxLineChars) line = line.left(LogConsole::kMaxLineChars) + QStringLiteral("…");
  }
  return lines;
}

qsizetype charsOf(const QStringList& lines) {
  qsizetype chars = 0;
  for (const QString& line : lines) chars += line.size();
  return chars;
}

}  // namespace

LogConsole::LogConsole(QWidget* /*mainWindow*/, const Placement& place) {
  m_window = new QWidget(nullptr, Qt::Window);
  m_window->setAttribute(Qt::WA_DeleteOnClose, false);
  m_window->setWindowTitle("Log Console");

  m_entry = new QPlainTextEdit(m_window);
  m_entry->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_entry->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_entry->setMaximumBlockCount(kMaxLogEntries);
  // The log is for reading and copying from: the keyboard moves and selects but never edits.
  m_entry->setReadOnly(true);
  m_entry->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  m_copyAll = new QPushButton(QStringLiteral("Copy all"), m_window);
  m_save = new QPushButton(QStringLiteral("Save"), m_window);
  m_status = new QLabel(m_window);
  QObject::connect(m_copyAll, &QPushButton::clicked, this, [this] { copyAll(); });
  QObject::connect(m_save, &QPushButton::clicked, this, [this] { askAndSave(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_copyAll);
  buttons->addWidget(m_save);
  buttons->addWidget(m_status, 1);
  auto* layout = new QVBoxLayout(m_window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_entry, 1);
  layout->addLayout(buttons);

  m_window->setMinimumSize(kMinWidth, kMinHeight);
  m_window->resize(kWidth, kHeight);
  if (place) place(*m_window);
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

  const QStringList lines = recordLines(record);
  if (lines.isEmpty()) return;

  bool queueFlush = false;
  {
    std::lock_guard lock(m_pendingMutex);
    m_pending.append(lines);
    m_pendingChars += charsOf(lines);
    // While the window's thread is busy the lines wait here; those past what the console keeps
    // would be dropped on arrival anyway.
    while (m_pending.size() > kMaxLogEntries || m_pendingChars > kMaxLogChars) {
      m_pendingChars -= m_pending.front().size();
      m_pending.removeFirst();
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
    m_pendingChars = 0;
    m_flushQueued = false;
  }
  appendLines(lines);
}

void LogConsole::showRecords(const std::vector<std::string>& records) {
  QStringList lines;
  for (const std::string& record : records) lines.append(recordLines(record));
  appendLines(lines);
}

void LogConsole::appendLines(const QStringList& lines) {
  if (lines.isEmpty()) return;
  for (const QString& line : lines) {
    m_entries.push_back(line);
    m_entriesChars += line.size();
  }
  while (m_entries.size() > static_cast<size_t>(kMaxLogEntries) || m_entriesChars > kMaxLogChars) {
    m_entriesChars -= m_entries.front().size();
    m_entries.pop_front();
  }
  if (!m_window) return;
  // Only the new lines go to the text area, which then drops the lines the console no longer keeps.
  m_entry->appendPlainText(lines.join('\n'));
  if (const int dropped = m_entry->document()->blockCount() - static_cast<int>(m_entries.size()); dropped > 0) {
    QTextCursor top(m_entry->document());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, dropped);
    top.removeSelectedText();
  }
  QTextCursor cursor = m_entry->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::StartOfLine);
  m_entry->setTextCursor(cursor);
  m_entry->ensureCursorVisible();
}

void LogConsole::copyAll() {
  QGuiApplication::clipboard()->setText(Entries().join('\n') + '\n');
  m_status->setText(QStringLiteral("Copied %1 lines").arg(m_entries.size()));
}

Result<void> LogConsole::SaveTo(const QString& path) {
  QSaveFile file(path);
  const QByteArray bytes = (Entries().join('\n') + '\n').toUtf8();
  const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!saved) {
    const QString reason = file.errorString();
    m_status->setText(QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), reason));
    return Fail(reason.toStdString());
  }
  m_status->setText(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path)));
  return Ok();
}

void LogConsole::askAndSave() {
  // Qt's own dialog rather than the system's, so it looks and behaves the same everywhere.
  const QString path = QFileDialog::getSaveFileName(
      m_window, QString::fromLatin1(kSaveDialogTitle), QString::fromLatin1(kSuggestedFileName),
      QStringLiteral("Text files (*.txt);;All files (*)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (auto saved = SaveTo(path); !saved) {
    core::Logf("LogConsole: could not save the log to {}: {}", core::Quote(path.toStdString()),
               saved.error().text);
  }
}

LogConsole* NewLogConsole(QWidget* mainWindow, const LogConsole::Placement& place) {
  auto* console = new LogConsole(mainWindow, place);
  core::AttachedSink attached =
      core::AttachLogSink([console](std::string_view record) { console->Write(record); });
  console->m_previousSink = std::move(attached.previous);
  // Records written from here on queue behind these, so the lines stay in order.
  console->showRecords(attached.history);
  return console;
}

}  // namespace mirolt::ui
