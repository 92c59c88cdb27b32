#include "ui/glass_pane/glasspane.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <future>
#include <utility>

#include "glass_pane/test_images.h"
#include "support/event_loop.h"
#include "ui/canvas/shapes.h"

namespace mirolt::glass {

// Reaches the pane's generator and tint without a paint.
struct GlassPaneProbe {
  static QImage Generate(GlassPane& pane, int64_t w, int64_t h) { return pane.generateBlurred(w, h); }
  static bool HasTint(const GlassPane& pane) { return pane.hasTint(); }
  static QColor Tint(const GlassPane& pane) { return pane.tintNRGBA(); }
  static bool PreparingFirstImage(const GlassPane& pane) { return pane.first_ != nullptr; }
  static QImage Kept(const GlassPane& pane) { return pane.cachedBlurred_; }
};

namespace {

using test::coordinateImage;
using test::pixelAt;

bool isBlank(const QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (pixelAt(img, x, y) != 0) return false;
    }
  }
  return true;
}

// A 2000 x 1000 coordinate image (pre-blurred, for the test) shown by a 1000 x 500 background widget at the window's origin,
// and a 200 x 100 pane at (100, 50): every pane pixel tells which background pixel it came from.
class GlassPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1200, 700);
    background_->setGeometry(0, 0, 1000, 500);
    // As the window builds it: the blurred photograph alone, the original already let go.
    cfg_->PreBlurred = coordinateImage(2000, 1000);
    cfg_->BackgroundCanvas = background_;
    pane_->setGeometry(100, 50, 200, 100);
  }

  QImage generate(int64_t w, int64_t h) { return GlassPaneProbe::Generate(*pane_, w, h); }

  // Counts pane pixels that differ from the background pixel `source` names.
  int mismatches(const QImage& img, const std::function<QPoint(int, int)>& source) const {
    int count = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QPoint s = source(x, y);
        if (pixelAt(img, x, y) != pixelAt(cfg_->BlurredPhoto(), s.x(), s.y())) ++count;
      }
    }
    return count;
  }

  QWidget window_;
  QWidget* background_ = new QWidget(&window_);
  GlassPaneConfigPtr cfg_ = std::make_shared<GlassPaneConfig>();
  GlassPane* pane_ = new GlassPane(cfg_, &window_);
};

TEST_F(GlassPaneTest, CropsTheBackgroundBeneathThePane) {
  const QImage low = generate(200, 100);
  ASSERT_EQ(low.size(), QSize(200, 100));
  EXPECT_EQ(mismatches(low, [](int x, int y) { return QPoint(200 + 2 * x, 100 + 2 * y); }), 0);

  const QImage high = generate(400, 200);
  ASSERT_EQ(high.size(), QSize(400, 200));
  EXPECT_EQ(mismatches(high, [](int x, int y) { return QPoint(200 + x, 100 + y); }), 0);
}

TEST_F(GlassPaneTest, UnderACoveringBackgroundCropsThePartOfThePhotoThatShows) {
  // A square widget covered by the 2:1 photograph shows its middle 1000 x 1000 pixels, from
  // x = 500, at two pixels per unit.
  background_->setGeometry(0, 0, 500, 500);
  cfg_->CanvasFill = BackgroundFill::Cover;
  EXPECT_EQ(mismatches(generate(200, 100), [](int x, int y) { return QPoint(700 + 2 * x, 100 + 2 * y); }), 0);

  // Photo and widget of the same aspect ratio: covering is stretching.
  background_->setGeometry(0, 0, 1000, 500);
  pane_->move(101, 50);
  EXPECT_EQ(mismatches(generate(200, 100), [](int x, int y) { return QPoint(202 + 2 * x, 100 + 2 * y); }), 0);
}

TEST_F(GlassPaneTest, UsesThePositionInTheWindowNotInTheParent) {
  auto* container = new QWidget(&window_);
  container->setGeometry(60, 30, 400, 300);
  pane_->setParent(container);
  pane_->setGeometry(40, 20, 200, 100);
  EXPECT_EQ(mismatches(generate(200, 100), [](int x, int y) { return QPoint(200 + 2 * x, 100 + 2 * y); }), 0);
}

TEST_F(GlassPaneTest, ClampsACropReachingPastTheTopLeftEdge) {
  pane_->move(-50, -25);
  // Units -50 .. 150 map to pixels -100 .. 300, clamped to 0 .. 300 and stretched over 200.
  EXPECT_EQ(mismatches(generate(200, 100), [](int x, int y) { return QPoint(300 * x / 200, 150 * y / 100); }),
            0);
}

TEST_F(GlassPaneTest, APaneBuiltBeforeTheBlurWasDoneDrawsItOnceItArrives) {
  // The window builds its panes while a worker still blurs the photograph; the pane and the
  // square-cornered copy its page made meanwhile both draw the blur, waiting for it if need be.
  const QImage blurred = cfg_->PreBlurred;
  std::promise<QImage> pending;
  cfg_->PreBlurred = QImage();
  cfg_->PendingPreBlurred = pending.get_future().share();
  auto* square = new GlassPane(cfg_->WithNoCornerRadius(), &window_);
  square->setGeometry(pane_->geometry());
  pending.set_value(blurred);

  for (GlassPane* pane : {pane_, square}) {
    const QImage drawn = GlassPaneProbe::Generate(*pane, 200, 100);
    EXPECT_EQ(mismatches(drawn, [&](int x, int y) { return QPoint(200 + 2 * x, 100 + 2 * y); }), 0);
  }
  // A blur that gave no photograph leaves the panes blank, as no photograph at all does.
  std::promise<QImage> failed;
  cfg_->PendingPreBlurred = failed.get_future().share();
  failed.set_value(QImage());
  pane_->Refresh();
  EXPECT_TRUE(isBlank(generate(200, 100)));
}

TEST_F(GlassPaneTest, DrawsNothingWithoutABackgroundBeneath) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"pane outside the background", [this] { pane_->move(1050, 0); }},
      {"background of zero width", [this] { background_->resize(0, 500); }},
      {"no background image", [this] { cfg_->PreBlurred = QImage(); }},
      {"no background widget", [this] { cfg_->BackgroundCanvas = nullptr; }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.arrange();
    const QImage first = generate(200, 100);
    const QImage second = generate(200, 100);
    EXPECT_EQ(first.size(), QSize(200, 100)) << c.name;
    EXPECT_TRUE(isBlank(first)) << c.name;
    EXPECT_NE(first.cacheKey(), second.cacheKey()) << c.name << ": blank images are not cached";
  }
  EXPECT_TRUE(generate(0, 100).isNull());
}

TEST_F(GlassPaneTest, CachesByWindowPositionAndSize) {
  const QImage first = generate(200, 100);
  const QImage again = generate(200, 100);
  EXPECT_EQ(again.cacheKey(), first.cacheKey());
  EXPECT_EQ(again.constBits(), first.constBits());

  pane_->Refresh();
  const QImage refreshed = generate(200, 100);
  EXPECT_NE(refreshed.cacheKey(), first.cacheKey());

  pane_->move(300, 50);
  pane_->RefreshPosition();
  EXPECT_EQ(mismatches(generate(200, 100), [](int x, int y) { return QPoint(600 + 2 * x, 100 + 2 * y); }), 0);
}

TEST_F(GlassPaneTest, CutsTheCornersAtTheRadiusInRasterPixels) {
  cfg_->CornerRadius = 16;  // 32 pixels on a 400-pixel raster of a 200-unit pane
  const QImage img = generate(400, 200);
  for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 199), QPoint(399, 199), QPoint(5, 5)}) {
    EXPECT_EQ(pixelAt(img, corner.x(), corner.y()), 0u) << corner.x() << "," << corner.y();
  }
  for (const QPoint kept : {QPoint(32, 0), QPoint(0, 32), QPoint(10, 10), QPoint(200, 100)}) {
    EXPECT_EQ(pixelAt(img, kept.x(), kept.y()), pixelAt(cfg_->PreBlurred, 200 + kept.x(), 100 + kept.y()))
        << kept.x() << "," << kept.y();
  }

  cfg_->CornerRadius = 0;
  pane_->Refresh();
  const QImage square = generate(400, 200);
  EXPECT_EQ(pixelAt(square, 0, 0), pixelAt(cfg_->PreBlurred, 200, 100));
}

// The painter's own way to cut a crop to the rounded shape: fill the anti-aliased shape in a
// layer, keep the crop only where the shape is. As the pane has always done, a pixel of a corner
// square whose centre lies outside the corner's circle (centred the radius in from both edges,
// even when the radius is more than half the pane) is cut away whole.
QImage paintedCut(const QImage& crop, QSizeF pane, qreal radius) {
  QImage layer(crop.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(crop.width() / pane.width(), crop.height() / pane.height());
  painter.fillPath(canvas::RoundedInsetPath(QRectF(QPointF(0, 0), pane), radius), Qt::black);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.drawImage(QRectF(QPointF(0, 0), pane), crop);
  painter.end();
  const double r = radius * crop.width() / pane.width();
  const double w = crop.width();
  const double h = crop.height();
  for (int y = 0; y < crop.height(); ++y) {
    for (int x = 0; x < crop.width(); ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      if ((px >= r && px < w - r) || (py >= r && py < h - r)) continue;
      const double cx = px >= w - r ? w - r : r;
      const double cy = py >= h - r ? h - r : r;
      if (std::hypot(px - cx, py - cy) > r) layer.setPixel(x, y, 0);
    }
  }
  return layer;
}

TEST_F(GlassPaneTest, CutCornersMatchTheShapeThePainterFills) {
  struct Case {
    float radius;
    QSize raster;  // of the 200 x 100 pane
  };
  for (const Case c : {Case{16, {400, 200}}, Case{16, {200, 100}}, Case{7.5f, {301, 151}}, Case{60, {200, 100}}}) {
    cfg_->CornerRadius = c.radius;
    pane_->Refresh();
    const QImage cut = generate(c.raster.width(), c.raster.height());
    cfg_->CornerRadius = 0;
    pane_->Refresh();
    const QImage square = generate(c.raster.width(), c.raster.height()).copy();
    ASSERT_EQ(cut.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(cut, paintedCut(square, QSizeF(200, 100), c.radius)) << c.radius << " " << c.raster.width();
  }
}

TEST_F(GlassPaneTest, TintLayerColour) {
  struct Case {
    std::optional<QColor> color;
    double alpha;
    bool shown;
    QColor expected;
  };
  const Case cases[] = {
      {QColor(10, 20, 30), 0.8, true, QColor(10, 20, 30, 204)},
      {QColor(10, 20, 30), 0.9, true, QColor(10, 20, 30, 229)},
      {QColor(10, 20, 30), 1.0, true, QColor(10, 20, 30, 255)},
      {QColor(200, 100, 50, 128), 0.8, true, QColor(100, 50, 25, 204)},  // colour premultiplied
      {QColor(10, 20, 30), 0.0, false, QColor(10, 20, 30, 0)},
      {std::nullopt, 0.8, false, QColor(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    cfg_->TintColor = c.color;
    cfg_->TintAlpha = c.alpha;
    EXPECT_EQ(GlassPaneProbe::HasTint(*pane_), c.shown) << c.alpha;
    EXPECT_EQ(GlassPaneProbe::Tint(*pane_), c.expected) << c.alpha;
  }
}

TEST_F(GlassPaneTest, SetTintColorWritesTheSharedConfiguration) {
  GlassPane other(cfg_);
  pane_->SetTintColor(QColor(1, 2, 3));
  EXPECT_EQ(other.Config()->TintColor, QColor(1, 2, 3));
  pane_->SetTintColor(std::nullopt);
  EXPECT_FALSE(cfg_->TintColor.has_value());
}

// A pane given its size while its window is being shown starts its first image on another thread,
// which waits there for the blurred photograph instead of holding up the window; the first paint
// shows what a pane that makes its image on the spot shows. Panes of a window on screen make
// theirs at the paint.
// A 200 x 100 pane at (100, 50) with round corners over a 1000 x 500 background filling
// `window`, whose photograph is still being blurred.
GlassPane* paneOverPendingBlur(QWidget& window, const std::shared_future<QImage>& blurredLater) {
  auto cfg = std::make_shared<GlassPaneConfig>();
  cfg->PendingPreBlurred = blurredLater;
  cfg->CornerRadius = 12;
  window.resize(1000, 500);
  auto* background = new QWidget(&window);
  background->setGeometry(0, 0, 1000, 500);
  cfg->BackgroundCanvas = background;
  auto* pane = new GlassPane(cfg, &window);
  pane->setGeometry(100, 50, 200, 100);
  return pane;
}

// A pane given its size while its window is being shown starts its first image on another thread,
// which waits there for the blurred photograph instead of holding up the window; the first paint
// shows what a pane that makes its image on the spot shows. Panes of a window on screen make
// theirs at the paint.
TEST(GlassPaneFirstImage, IsMadeOffTheWindowThreadWhileTheWindowIsShown) {
  std::promise<QImage> blurred;
  const std::shared_future<QImage> blurredLater = blurred.get_future().share();
  const auto paneIn = [&](QWidget& window) { return paneOverPendingBlur(window, blurredLater); };
  QWidget shownWindow;
  GlassPane* shown = paneIn(shownWindow);
  shownWindow.show();
  EXPECT_TRUE(GlassPaneProbe::PreparingFirstImage(*shown));
  blurred.set_value(coordinateImage(2000, 1000));
  const QImage painted = shown->grab().toImage();
  EXPECT_FALSE(GlassPaneProbe::PreparingFirstImage(*shown));

  QWidget hiddenWindow;
  GlassPane* onTheSpot = paneIn(hiddenWindow);
  EXPECT_FALSE(GlassPaneProbe::PreparingFirstImage(*onTheSpot));
  EXPECT_EQ(painted, onTheSpot->grab().toImage());

  // Moved and resized once on screen, the pane makes its next image at the paint.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shownWindow));
  shown->setGeometry(120, 60, 220, 110);
  EXPECT_FALSE(GlassPaneProbe::PreparingFirstImage(*shown));
  onTheSpot->setGeometry(120, 60, 220, 110);
  EXPECT_EQ(shown->grab().toImage(), onTheSpot->grab().toImage());
}

// The first image comes back to the window's thread, where only a pane that still exists, was not
// refreshed and still lies where it lay keeps it; the others drop it and make theirs at the paint.
TEST(GlassPaneFirstImage, IsKeptOnlyByAPaneThatStillWantsIt) {
  enum class Meanwhile { Nothing, Moved, Refreshed, Deleted };
  struct Case {
    const char* name;
    Meanwhile meanwhile;
    bool kept;
  };
  const Case cases[] = {
      {"left alone", Meanwhile::Nothing, true},
      {"moved", Meanwhile::Moved, false},
      {"refreshed", Meanwhile::Refreshed, false},
      {"deleted", Meanwhile::Deleted, false},
  };
  QWidget hiddenWindow;
  std::promise<QImage> ready;
  ready.set_value(coordinateImage(2000, 1000));
  const QImage onTheSpot = GlassPaneProbe::Generate(*paneOverPendingBlur(hiddenWindow, ready.get_future().share()), 200, 100);
  for (const Case& c : cases) {
    std::promise<QImage> blurred;
    QWidget window;
    GlassPane* pane = paneOverPendingBlur(window, blurred.get_future().share());
    window.show();
    // No paint may take the image before it is handed over.
    window.setUpdatesEnabled(false);
    ASSERT_TRUE(GlassPaneProbe::PreparingFirstImage(*pane)) << c.name;
    switch (c.meanwhile) {
      case Meanwhile::Nothing: break;
      case Meanwhile::Moved: pane->move(pane->pos() + QPoint(10, 0)); break;
      case Meanwhile::Refreshed: pane->Refresh(); break;
      case Meanwhile::Deleted: delete std::exchange(pane, nullptr); break;
    }
    blurred.set_value(coordinateImage(2000, 1000));
    ASSERT_TRUE(mirolt::test::FinishBackgroundWork()) << c.name;
    if (pane == nullptr) continue;
    EXPECT_FALSE(GlassPaneProbe::PreparingFirstImage(*pane)) << c.name;
    const QImage kept = GlassPaneProbe::Kept(*pane);
    EXPECT_EQ(!kept.isNull(), c.kept) << c.name;
    if (c.kept) EXPECT_EQ(kept, onTheSpot) << c.name;
  }
}

}  // namespace
}  // namespace mirolt::glass
