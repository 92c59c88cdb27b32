/*
 * Pins the default values of an empty glass pane configuration: no images, canvas or tint.
 */
#include "ui/glass-pane/config.h"

#include <gtest/gtest.h>

namespace mirolt::glass {
namespace {

TEST(GlassPaneConfig, EmptyHasNoBackgroundAndStockValues) {
  const auto cfg = EmptyGlassPaneConfig();
  EXPECT_TRUE(cfg->Background.isNull());
  EXPECT_TRUE(cfg->PreBlurred.isNull());
  EXPECT_EQ(cfg->BackgroundCanvas, nullptr);
  EXPECT_FALSE(cfg->TintColor.has_value());
  EXPECT_EQ(cfg->BlurSigma, 20);
  // The comparison is exact, so a value widened from the float 0.8f would not match.
  EXPECT_EQ(cfg->TintAlpha, 0.8);
  EXPECT_EQ(cfg->CornerRadius, 16.0f);
  EXPECT_EQ(cfg->ButtonAlpha, 0.9);
  EXPECT_EQ(cfg->ButtonHoverAlpha, 0.8);
  EXPECT_EQ(cfg->ButtonPressedAlpha, 0.9);
}

}  // namespace
}  // namespace mirolt::glass
