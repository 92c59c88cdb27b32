#include "ui/window/console.h"

#include "core/dispatch.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <thread>

namespace mirolt::ui {
namespace {

QString shownText(const LogConsole& console) {
  return console.Window()->findChild<QPlainTextEdit*>()->toPlainText();
}

TEST(LogConsole, WindowIsAFixedLogConsoleOfTheGivenSize) {
  LogConsole console;
  EXPECT_EQ(console.Window()->windowTitle(), "Log Console");
  EXPECT_EQ(console.Window()->size(), QSize(1280, 200));
  EXPECT_EQ(console.Window()->minimumSize(), console.Window()->maximumSize());
  auto* entry = console.Window()->findChild<QPlainTextEdit*>();
  EXPECT_EQ(entry->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(LogConsole, KeepsNonEmptyLinesOfEachRecord) {
  struct Case {
    std::string record;
    QString shown;
  };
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
  writer.join();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return console.Entries().size() == 5000; }));
  QStringList entries = console.Entries();
  EXPECT_EQ(entries.front(), "line 2");
  EXPECT_EQ(entries.back(), "line 5001");
  EXPECT_TRUE(shownText(console).startsWith("line 2\nline 3\n"));
}

}  // namespace
}  // namespace mirolt::ui
