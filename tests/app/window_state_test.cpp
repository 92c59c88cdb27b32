// What the window remembers between runs: the state file's round trip, where the file lives, and
// a remembered geometry brought back on screen when the screen it was on is gone.
#include "app/window_state.h"

#include "support/scoped_env.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace mirolt::app {
namespace {

// Writing a state and parsing the text must give back an equal state, negative positions and a
// page name with a line break included.
TEST(WindowState, TextReadsBackToTheSameState) {
  const WindowState states[] = {
      {QRect(100, 80, 1280, 768), false},
      {QRect(-1800, -20, 900, 600), true},  // a screen left of and above the primary one
      {QRect(0, 0, 1, 1), false},
      {QRect(0, 0, 800, 600), false, "Settings"},
      // Artists name pages: any text, line breaks, equals signs and percent signs included.
      {QRect(0, 0, 800, 600), true, QString::fromUtf8("AC/DC = 100%\nLive 東京")},
  };
  for (const WindowState& state : states) {
    EXPECT_EQ(ParseWindowState(WindowStateText(state)), state) << WindowStateText(state);
  }
  // The exact text is pinned here: one key per line, each ended by a line break, and no page line
  // when the page is empty.
  EXPECT_EQ(WindowStateText({QRect(10, 20, 300, 400), true}), "x=10\ny=20\nwidth=300\nheight=400\nmaximised=true\n");
  // The page is percent-encoded UTF-8: the space becomes %20 and ó its two bytes, %C3%B3. A line
  // break or equals sign in a name therefore can't be taken for the file's own structure.
  EXPECT_EQ(WindowStateText({QRect(10, 20, 300, 400), false, "Sigur Rós"}),
            "x=10\ny=20\nwidth=300\nheight=400\nmaximised=false\npage=Sigur%20R%C3%B3s\n");
}

TEST(WindowState, AnythingButAWholeStateIsIgnored) {
  // Parsing is all or nothing: one bad line rejects the whole text, even when the other four
  // fields are good. The space after 10 is not trimmed, and 99999999999 is beyond a 32-bit int.
  const char* texts[] = {
      "",
      "x=10\ny=20\nwidth=300\nmaximised=false\n",             // no height
      "x=10\ny=20\nwidth=300\nheight=0\nmaximised=false\n",   // empty size
      "x=10\ny=20\nwidth=-3\nheight=40\nmaximised=false\n",
      "x=ten\ny=20\nwidth=300\nheight=400\nmaximised=false\n",
      "x=10 \ny=20\nwidth=300\nheight=400\nmaximised=false\n",
      "x=10\ny=20\nwidth=300\nheight=400\nmaximised=yes\n",
      "x=99999999999\ny=20\nwidth=300\nheight=400\nmaximised=false\n",
      "x=10\ny=20\nwidth=300\nheight=400\nmaximised=false\nnot a line\n",
  };
  for (const char* text : texts) EXPECT_EQ(ParseWindowState(text), std::nullopt) << text;
}

TEST(WindowState, FileLivesInTheUsersStateFolder) {
  {
    test::ScopedEnv state("XDG_STATE_HOME", "/var/tmp/state");
    test::ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(WindowStateFile(), "/var/tmp/state/mirolt-viewer/window-state");
  }
  {
    test::ScopedEnv state("XDG_STATE_HOME", "relative/state");  // not absolute: not used
    test::ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(WindowStateFile(), "/home/someone/.local/state/mirolt-viewer/window-state");
  }
  {
    // With neither variable set there is no folder to build on, and the result is an empty path.
    test::ScopedEnv state("XDG_STATE_HOME", nullptr);
    test::ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(WindowStateFile(), std::filesystem::path());
  }
}

TEST(WindowState, WindowComesBackWhereItWasLeft) {
  QTemporaryDir dir;
  // Set before the path is asked for, so that the test reads and writes inside the temporary
  // folder.
  test::ScopedEnv state("XDG_STATE_HOME", dir.path().toUtf8().constData());
  const std::filesystem::path file = WindowStateFile();
  EXPECT_EQ(LoadWindowState(file), std::nullopt);  // the first run has none

  QWidget before;
  before.resize(640, 400);
  before.move(30, 40);
  before.show();
  // Lets the events that showing the window posted be handled before its geometry is recorded.
  QApplication::processEvents();
  RememberWindowState(before, QStringLiteral("About"), file);
  ASSERT_TRUE(std::filesystem::is_regular_file(file));

  QWidget after;
  EXPECT_EQ(RestoreWindowState(after, file)->Page, QStringLiteral("About"));
  EXPECT_EQ(after.size(), QSize(640, 400));
  // Compared with the first window's own position, since pos() of a top-level window counts its
  // frame.
  EXPECT_EQ(after.pos(), before.pos());
  EXPECT_FALSE(after.isMaximized());

  // Replaces the file written above, this time with a maximised state and no page.
  ASSERT_TRUE(SaveWindowState(file, {QRect(50, 60, 700, 500), true}));
  QWidget maximised;
  RestoreWindowState(maximised, file);
  EXPECT_TRUE(maximised.windowState() & Qt::WindowMaximized);
  // The window is never shown, so it still has the remembered normal size beside the maximised
  // flag.
  EXPECT_EQ(maximised.size(), QSize(700, 500));
}

TEST(WindowState, RememberedGeometryIsPlacedOnAScreenThereIsNow) {
  const QRect primary(0, 0, 1920, 1050);
  // Starts at x 1920, where the primary screen ends, so a window can straddle the two.
  const QRect right(1920, 0, 1280, 1000);
  struct Case {
    const char* what;
    QRect remembered;
    QList<QRect> screens;
    QRect placed;
  };
  // A window is moved only as far as needed: one 1000 wide at x 2200 ends at 3200, so on the 1920
  // wide screen it goes to 1920 - 1000 = 920 and keeps y 100. Straddling from 1800 to 2800, it has
  // 120 pixels on the primary screen and 880 on the second, so it moves to the second's left edge.
  const Case cases[] = {
      {"on screen stays", QRect(100, 80, 1280, 768), {primary}, QRect(100, 80, 1280, 768)},
      {"on a screen that is gone", QRect(2200, 100, 1000, 700), {primary}, QRect(920, 100, 1000, 700)},
      {"far above and left", QRect(-5000, -3000, 800, 600), {primary}, QRect(0, 0, 800, 600)},
      {"hanging off the bottom", QRect(100, 900, 800, 600), {primary}, QRect(100, 450, 800, 600)},
      {"larger than the screen now", QRect(0, 0, 2560, 1400), {primary}, QRect(0, 0, 1920, 1050)},
      {"mostly on the second screen", QRect(1800, 100, 1000, 700), {primary, right}, QRect(1920, 100, 1000, 700)},
      {"second screen still there", QRect(2200, 100, 1000, 700), {primary, right}, QRect(2200, 100, 1000, 700)},
      {"no screen known", QRect(5000, 5000, 800, 600), {}, QRect(5000, 5000, 800, 600)},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceOnScreens(c.remembered, c.screens), c.placed) << c.what;
}

}  // namespace
}  // namespace mirolt::app
