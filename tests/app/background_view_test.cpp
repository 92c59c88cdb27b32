#include "app/background_view.h"

#include "support/event_loop.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace mirolt::app {
namespace {

// Four coloured quadrants, so a crop or scale that goes wrong shows in the pixels.
QImage quadrants(int width, int height) {
  QImage photo(width, height, QImage::Format_RGBA8888);
  QPainter painter(&photo);
  painter.fillRect(0, 0, width / 2, height / 2, QColor(200, 40, 40));
  painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(40, 200, 40));
  painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(40, 40, 200));
  painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(220, 220, 40));
  return photo;
}

TEST(BackgroundView, LetsThePhotoGoOnceDrawnAndDecodesItAgainForANewSize) {
  const QImage photo = quadrants(320, 200);
  int reloads = 0;
  BackgroundView released(photo, [&] {
    ++reloads;
    return photo;
  }, 0.3);
  // The same view that never lets go, as the reference for every size.
  BackgroundView kept(photo, {}, 0.3);

  for (const QSize size : {QSize(300, 200), QSize(180, 240)}) {
    released.resize(size);
    kept.resize(size);
    const QImage drawn = released.grab().toImage();
    EXPECT_EQ(drawn, kept.grab().toImage()) << size.width() << "x" << size.height();
    EXPECT_TRUE(released.HoldsPhoto());
    EXPECT_TRUE(test::RunInEventLoop([] {}, [&] { return !released.HoldsPhoto(); }));
    // A repaint at the same size comes from the blend, without the photograph.
    EXPECT_EQ(released.grab().toImage(), drawn);
    EXPECT_FALSE(released.HoldsPhoto());
  }
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(kept.HoldsPhoto());
}

}  // namespace
}  // namespace mirolt::app
