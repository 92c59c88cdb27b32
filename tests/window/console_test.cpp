/*
 * Tests the log console by writing records to it and comparing the places where the lines end up:
 * the kept entries, the text on screen, and what is copied or saved. Records may come from another
 * thread and need not show at once, so the tests process events or wait before they read. One test
 * goes through the program's log instead, to cover lines logged before the console exists.
 */
#include "ui/window/console.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "support/input.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace mirolt::ui {
namespace {

// toPlainText joins lines with a newline and adds none at the end, so a record "kept line\n" reads
// back as "kept line". Copied and saved text do end with a newline.
QString shownText(const LogConsole& console) {
  return console.Window()->findChild<QPlainTextEdit*>()->toPlainText();
}

TEST(LogConsole, WindowIsAResizableLogConsoleOfTheGivenSize) {
  LogConsole console;
  EXPECT_EQ(console.Window()->windowTitle(), "Log Console");
  EXPECT_EQ(console.Window()->size(), QSize(1280, 200));
  EXPECT_EQ(console.Window()->minimumSize(), QSize(320, 120));
  // A fixed-size window would have its maximum equal to its size.
  EXPECT_GT(console.Window()->maximumSize().width(), 1280);
  EXPECT_GT(console.Window()->maximumSize().height(), 200);
  auto* entry = console.Window()->findChild<QPlainTextEdit*>();
  EXPECT_EQ(entry->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// The caller places the window before it shows: it opens where it is put.
TEST(LogConsole, OpensWhereItsPlacementPutsIt) {
  // Starts false, so the test also fails if the placement is never called.
  bool placedHidden = false;
  LogConsole console(nullptr, [&placedHidden](QWidget& window) {
    placedHidden = !window.isVisible();
    window.setGeometry(40, 30, 600, 150);
  });
  EXPECT_TRUE(placedHidden);
  EXPECT_TRUE(console.Window()->isVisible());
  EXPECT_EQ(console.Window()->geometry(), QRect(40, 30, 600, 150));
}

TEST(LogConsole, KeepsNonEmptyLinesOfEachRecord) {
  struct Case {
    std::string record;
    QString shown;
  };
  // Empty lines go wherever they stand: the first record has one in the middle and one at the end,
  // and the second leaves nothing.
  const std::vector<Case> cases = {
      {"a\n\nb\n\n", "a\nb"},
      {"\n\n\n", ""},
      {"2026/12/15 10:00:00 first\nsecond\n", "2026/12/15 10:00:00 first\nsecond"},
  };
  for (const auto& c : cases) {
    LogConsole console;
    console.Write(c.record);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText(console), c.shown) << c.record;
  }
}

TEST(LogConsole, KeepsTheNewest5000LinesFromAnyThread) {
  LogConsole console;
  std::thread writer([&] {
    for (int i = 1; i <= 5001; ++i) console.Write("line " + std::to_string(i) + "\n");
  });
  // Joined before the event loop turns, so Write must be able to finish without the UI thread
  // taking the lines; if it waited for that, the test would hang here.
  writer.join();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return console.Entries().size() == 5000; }));
  QStringList entries = console.Entries();
  EXPECT_EQ(entries.front(), "line 2");
  EXPECT_EQ(entries.back(), "line 5001");
  EXPECT_TRUE(shownText(console).startsWith("line 2\nline 3\n"));
}

// A flood of long lines keeps the console within its characters: each line is cut short and the
// oldest lines go, in the kept lines and in the text on screen alike.
TEST(LogConsole, KeepsItsCharactersBoundedWhateverTheLines) {
  LogConsole console;
  // Lines past the line limit, enough of them to pass the character limit long before the line count.
  const std::string wide(static_cast<size_t>(LogConsole::kMaxLineChars) + 100, 'x');
  // Enough full lines to fill the character limit and about 100 more, so that old ones have to go.
  const int lines = static_cast<int>(LogConsole::kMaxLogChars / LogConsole::kMaxLineChars) + 100;
  for (int i = 0; i < lines; ++i) console.Write(std::to_string(i) + wide + "\n");
  const QString last = QString::number(lines - 1) + 'x';
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return !console.Entries().isEmpty() && console.Entries().back().startsWith(last); }));
  const QStringList entries = console.Entries();
  qsizetype chars = 0;
  for (const QString& entry : entries) {
    EXPECT_LE(entry.size(), LogConsole::kMaxLineChars + 1);
    chars += entry.size();
  }
  EXPECT_LE(chars, LogConsole::kMaxLogChars);
  EXPECT_LT(entries.size(), lines);
  EXPECT_EQ(shownText(console).split('\n', Qt::SkipEmptyParts), entries);
}

// The console opened by -console shows the lines logged at start-up, before it existed, and
// then every later one once, in order.
TEST(LogConsole, ShowsTheLinesLoggedBeforeItOpened) {
  core::Log("FLAG: -console is set\n");
  core::Log("No configuration file found: early\n");
  std::unique_ptr<LogConsole> console(NewLogConsole(nullptr));
  core::Log("later line");
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return console->Entries().size() >= 3; }));

  const QStringList entries = console->Entries();
  // The console may hold other lines from this process, so lines are looked up by their endings,
  // whatever the log puts before them. Gives the first match, or -1, which fails the checks on
  // order below.
  const auto indexOf = [&](const QString& tail) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
      if (entries[i].endsWith(tail)) return i;
    }
    return qsizetype{-1};
  };
  const qsizetype flag = indexOf("FLAG: -console is set");
  const qsizetype config = indexOf("No configuration file found: early");
  const qsizetype later = indexOf("later line");
  EXPECT_GE(flag, 0);
  EXPECT_GT(config, flag);
  EXPECT_GT(later, config);
  // A line passed on both as an earlier one and as a new one would be counted twice. value() gives
  // an empty string for -1 instead of failing.
  EXPECT_EQ(entries.count(entries.value(later)), 1);
  EXPECT_TRUE(shownText(*console).contains("FLAG: -console is set"));
}

TEST(LogConsole, TypingDoesNotChangeTheLog) {
  LogConsole console;
  console.Write("kept line\n");
  QCoreApplication::processEvents();
  auto* entry = console.Window()->findChild<QPlainTextEdit*>();
  EXPECT_TRUE(entry->isReadOnly());
  entry->setFocus();
  test::PressKey(entry, Qt::Key_X, Qt::NoModifier);
  test::PressKey(entry, Qt::Key_Backspace);
  test::PressKey(entry, Qt::Key_Return);
  EXPECT_EQ(shownText(console), "kept line");
}

TEST(LogConsole, CopyAllAndSaveHandOverEveryKeptLine) {
  LogConsole console;
  console.Write("first\nsecond\n");
  console.Write("third\n");
  QCoreApplication::processEvents();

  console.CopyAllButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "first\nsecond\nthird\n");

  // Declared before the file opened in it, so the file is closed before the folder is removed.
  QTemporaryDir dir;
  const QString path = dir.filePath("log.txt");
  ASSERT_TRUE(console.SaveTo(path).has_value());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "first\nsecond\nthird\n");
  EXPECT_TRUE(console.Status()->text().contains(path));

  // A folder that does not exist: the failure is told, not a success.
  const QString missing = dir.filePath("absent/log.txt");
  EXPECT_FALSE(console.SaveTo(missing).has_value());
  EXPECT_TRUE(console.Status()->text().startsWith("Could not save")) << console.Status()->text().toStdString();
  EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
}  // namespace mirolt::ui
