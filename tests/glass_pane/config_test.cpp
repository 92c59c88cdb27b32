/*
 * Checks how a glass pane configuration is built and varied. The empty one has fixed defaults; a
 * new one blurs its photograph at once and keeps only the result; the variants change one setting
 * in a new object and share the images. Pixel addresses are compared with constBits to tell a
 * shared image from a copied one.
 */
#include "ui/glass_pane/config.h"

#include <gtest/gtest.h>

#include "glass_pane/test_images.h"
#include "ui/glass_pane/blur.h"

namespace mirolt::glass {
namespace {

TEST(GlassPaneConfig, EmptyHasNoBackgroundAndStockValues) {
  const auto cfg = EmptyGlassPaneConfig();
  EXPECT_TRUE(cfg->Background.isNull());
  EXPECT_TRUE(cfg->PreBlurred.isNull());
  EXPECT_EQ(cfg->BackgroundCanvas, nullptr);
  EXPECT_FALSE(cfg->TintColor.has_value());
  EXPECT_EQ(cfg->BlurSigma, 20);
  EXPECT_EQ(cfg->TintAlpha, 0.8);
  EXPECT_EQ(cfg->CornerRadius, 16.0f);
  EXPECT_EQ(cfg->ButtonAlpha, 0.9);
  EXPECT_EQ(cfg->ButtonHoverAlpha, 0.8);
  EXPECT_EQ(cfg->ButtonPressedAlpha, 0.9);
}

TEST(GlassPaneConfig, NewPreBlursTheBackgroundOnceAndKeepsOnlyTheBlurredForm) {
  QImage photo = test::noiseImage(40, 30);
  QWidget canvas;
  // The three button opacities differ, so passing them on in the wrong order would show below.
  const auto cfg = NewGlassPaneConfig(photo, &canvas, 3, 0.8f, QColor(30, 30, 30), 16, 0.9f, 0.8f, 0.7f);
  // No reference to the photograph's pixels is kept, so the caller's copy is the last one.
  EXPECT_TRUE(cfg->Background.isNull());
  // QImage shares pixels by reference count, and isDetached is true only when photo is the sole
  // holder. A copy kept anywhere in the configuration would make it false.
  EXPECT_TRUE(photo.isDetached());
  EXPECT_EQ(cfg->PreBlurred, BlurImage(photo, 3));
  EXPECT_EQ(cfg->BackgroundCanvas, &canvas);
  EXPECT_EQ(cfg->BlurSigma, 3.0);
  EXPECT_EQ(cfg->TintColor, QColor(30, 30, 30));
  EXPECT_EQ(cfg->CornerRadius, 16.0f);
  // The float opacities arrive widened, not as the nearest doubles of their decimal values.
  EXPECT_EQ(cfg->TintAlpha, static_cast<double>(0.8f));
  EXPECT_EQ(cfg->ButtonAlpha, static_cast<double>(0.9f));
  EXPECT_EQ(cfg->ButtonHoverAlpha, static_cast<double>(0.8f));
  EXPECT_EQ(cfg->ButtonPressedAlpha, static_cast<double>(0.7f));
}

// With sigma 0 the blurred form equals the photograph but lies at another address, so later
// changes to one cannot reach the other.
TEST(GlassPaneConfig, NoBlurStillMakesAPrivateCopy) {
  const QImage photo = test::noiseImage(8, 8);
  const auto cfg = NewGlassPaneConfig(photo, nullptr, 0, 0.8f, std::nullopt, 16, 0.9f, 0.8f, 0.9f);
  EXPECT_NE(cfg->PreBlurred.constBits(), photo.constBits());
  EXPECT_EQ(cfg->PreBlurred, photo);

  // A null photograph stays null even when a blur is asked for.
  const auto none = NewGlassPaneConfig(QImage(), nullptr, 20, 0.8f, std::nullopt, 16, 0.9f, 0.8f, 0.9f);
  EXPECT_TRUE(none->PreBlurred.isNull());
}

TEST(GlassPaneConfig, VariantsAreShallowCopies) {
  QWidget canvas;
  const auto cfg =
      NewGlassPaneConfig(test::noiseImage(8, 8), &canvas, 2, 0.8f, QColor(1, 2, 3), 0, 0.9f, 0.8f, 0.9f);

  const auto square = cfg->WithNoCornerRadius();
  // This compares pointers: a variant is a separate object, even when the radius was 0 already.
  EXPECT_NE(square, cfg);
  EXPECT_EQ(square->CornerRadius, 0.0f);

  const auto tinted = cfg->WithCustomTint(std::nullopt);
  EXPECT_FALSE(tinted->TintColor.has_value());
  // The original keeps its tint, so panes that use it are not affected by the variant.
  EXPECT_EQ(cfg->TintColor, QColor(1, 2, 3));

  // Equal addresses show that a variant costs no copy of the pixels, and the settings it does not
  // change carry over.
  for (const auto& copy : {square, tinted}) {
    EXPECT_EQ(copy->Background.constBits(), cfg->Background.constBits());
    EXPECT_EQ(copy->PreBlurred.constBits(), cfg->PreBlurred.constBits());
    EXPECT_EQ(copy->BackgroundCanvas, &canvas);
    EXPECT_EQ(copy->TintAlpha, cfg->TintAlpha);
    EXPECT_EQ(copy->ButtonPressedAlpha, cfg->ButtonPressedAlpha);
  }
}

}  // namespace
}  // namespace mirolt::glass
