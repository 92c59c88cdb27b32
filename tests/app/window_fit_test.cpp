#include "app/app_metadata.h"
#include "app/main_window.h"
#include "app/window_fit.h"

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"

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

  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  ASSERT_LT(room.width(), kInitialWindowSize.width()) << "the screen must be smaller than the window";
  EXPECT_EQ(window.size(), FitInto(kInitialWindowSize, room));
  EXPECT_EQ(window.minimumSize(), FitInto(kMinimumWindowSize.expandedTo(window.minimumSizeHint()), room));
}

}  // namespace
}  // namespace mirolt::app
