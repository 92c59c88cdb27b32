#include "app/app_metadata.h"
#include "app/main_window.h"
#include "app/window_fit.h"
#include "app/window_state.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "ui/window/console.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirolt::app {
namespace {

TEST(WindowFit, ASizeIsClampedToTheAreaSideBySide) {
  struct Case {
    QSize wanted, available, fitted;
  };
  const Case cases[] = {
      {{1280, 768}, {1920, 1080}, {1280, 768}},  // fits: unchanged
      {{1280, 768}, {700, 450}, {700, 450}},     // scale 2 on 1400 × 900: both sides clamped
      {{1280, 768}, {875, 562}, {875, 562}},     // scale 1.6 on 1400 × 900
      {{1280, 768}, {1366, 700}, {1280, 700}},   // only the height is short
      {{640, 900}, {800, 600}, {640, 600}},
      {{1280, 768}, {0, 0}, {1280, 768}},        // no screen known: left alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitInto(c.wanted, c.available), c.fitted) << c.wanted.width() << "x" << c.wanted.height()
                                                        << " in " << c.available.width() << "x"
                                                        << c.available.height();
  }
}

// The frame (title bar and borders) counts: a window that would fit without it is made smaller
// by the frame and moved until the frame's outer edges lie inside the area too.
TEST(WindowFit, AFramedWindowFitsFrameAndAll) {
  struct Case {
    const char* what;
    QRect geometry;
    QMargins frame;
    QRect area;
    QRect fitted;
  };
  const Case cases[] = {
      {"fits with its frame", {100, 100, 800, 600}, {1, 25, 1, 1}, {0, 0, 1920, 1080}, {100, 100, 800, 600}},
      // Scale 2 on 1400 × 900: the window fills the 700 × 450 units, the 25-pixel title bar is
      // 13 units more.
      {"scale 2 on 1400 × 900", {0, 0, 700, 450}, {0, 13, 0, 0}, {0, 0, 700, 450}, {0, 13, 700, 437}},
      {"borders all round", {0, 0, 1280, 768}, {2, 30, 2, 2}, {0, 0, 1280, 768}, {2, 30, 1276, 736}},
      {"past the right edge", {900, 50, 400, 300}, {1, 20, 1, 1}, {0, 0, 1024, 768}, {623, 50, 400, 300}},
      {"above the top", {10, 5, 400, 300}, {1, 20, 1, 1}, {0, 0, 1024, 768}, {10, 20, 400, 300}},
      {"a screen left of the primary", {-1900, 0, 1920, 1080}, {0, 24, 0, 0}, {-1920, 0, 1920, 1050},
       {-1920, 24, 1920, 1026}},
      {"no frame", {0, 0, 700, 450}, {}, {0, 0, 700, 450}, {0, 0, 700, 450}},
      {"no screen known", {0, 0, 700, 450}, {0, 13, 0, 0}, {}, {0, 0, 700, 450}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitFramedInto(c.geometry, c.frame, c.area), c.fitted) << c.what;
}

QMargins frameOf(const QWidget& window) {
  const QRect inner = window.geometry(), outer = window.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Run by CTest twice: at scale 1 on the offscreen platform's own screen and at scale 2 on a
// 1400 × 900 screen, where the first size asked for is twice the screen's room.
TEST(WindowFit, TheWindowOpensInsideTheScreenWithAMinimumThatFitsToo) {
  QTemporaryDir dir;
  config::Configuration cfg = config::Load(dir.filePath("config.toml").toStdString()).Config;
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  QMainWindow window;
  BuildWindowContent(window, cfg, domain);
  FitWindowToScreen(window, kInitialWindowSize, kMinimumWindowSize);
  window.show();

  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(area.width(), kInitialWindowSize.width()) << "the screen must be smaller than the window";
  // The offscreen platform frames its windows as well: the frame stays on screen too.
  const QMargins frame = frameOf(window);
  ASSERT_FALSE(frame.isNull());
  EXPECT_TRUE(area.contains(window.frameGeometry()));
  EXPECT_EQ(window.size(), FitInto(kInitialWindowSize, area.marginsRemoved(frame).size()));
  EXPECT_EQ(window.minimumSize(),
            FitInto(kMinimumWindowSize.expandedTo(window.minimumSizeHint()), area.size()).boundedTo(window.size()));
}

// The log console opens fitted to the screen like the main window (2560 pixels wide at scale 2
// would not fit), and where it was left when it was last open.
TEST(WindowFit, TheLogConsoleFitsTheScreenAndComesBackWhereItWasLeft) {
  QTemporaryDir dir;
  const std::filesystem::path stateFile = dir.filePath("console-state").toStdString();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    ui::LogConsole console(nullptr, [&](QWidget& window) { PlaceLogConsole(window, stateFile); });
    EXPECT_TRUE(area.contains(console.Window()->frameGeometry()));
    EXPECT_EQ(console.Window()->size(),
              FitInto(QSize(1280, 200), area.marginsRemoved(frameOf(*console.Window())).size()));
    console.Window()->setGeometry(20, 30, 500, 180);
    RememberWindowState(*console.Window(), QString(), stateFile);
  }
  ui::LogConsole again(nullptr, [&](QWidget& window) { PlaceLogConsole(window, stateFile); });
  EXPECT_EQ(again.Window()->size(), QSize(500, 180));
}

}  // namespace
}  // namespace mirolt::app
