#include "ui/theme/readable_glass.h"

#include "ui/theme/mirolt_theme.h"
#include "ui/theme/theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace mirolt::theme {
namespace {

TEST(ContrastRatio, FollowsTheLuminanceOfBothColours) {
  struct Case {
    QColor a, b;
    double ratio;
  };
  const Case cases[] = {
      {Qt::black, Qt::white, 21},
      {Qt::white, Qt::black, 21},
      {QColor(118, 118, 118), Qt::white, 4.54},
      {QColor(240, 240, 240), QColor(30, 30, 30), 14.63},
      {QColor(90, 90, 90), QColor(90, 90, 90), 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

// The glass as it is painted: the photograph blurred, then the tint at the byte the glass
// stores for its opacity.
QColor paintedGlass(const QColor& tint, float alpha, const QColor& photo) {
  const auto byte = static_cast<int64_t>(alpha * 255);
  return Over(tint, static_cast<double>(byte) / 255.0, photo);
}

GlassColours palette(Variant variant) {
  const MiroltTheme theme;
  return {theme.Color(ColorNameMenuBackground, variant),
          theme.Color(ColorNameButton, variant),
          {theme.Color(ColorNameForeground, variant), theme.Color(ColorNameForeground2, variant)}};
}

// Every slider at its lowest and its highest value, in both variants, over the darkest and the
// brightest photograph: the text on the cards and on the buttons keeps the floor, and glass
// already thick enough is left as the sliders set it.
TEST(ReadableGlass, TextKeepsTheContrastFloorAtTheSlidersExtremes) {
  for (Variant variant : {VariantDark, VariantLight}) {
    const GlassColours colours = palette(variant);
    for (float slider : {0.1f, 1.0f}) {
      const GlassAlphas shown = ReadableGlassAlphas({slider, slider, slider, slider}, colours);
      const std::pair<QColor, float> tints[] = {{colours.Tint, shown.Tint},
                                                {colours.Button, shown.Button},
                                                {colours.Button, shown.ButtonHover},
                                                {colours.Button, shown.ButtonPressed}};
      for (const auto& [tint, alpha] : tints) {
        EXPECT_GE(alpha, slider);
        for (const QColor& photo : {QColor(Qt::black), QColor(Qt::white)}) {
          for (const QColor& text : colours.Texts) {
            EXPECT_GE(ContrastRatio(text, paintedGlass(tint, alpha, photo)), kTextContrastFloor)
                << "variant " << variant << ", slider " << slider << ", tint " << tint.name().toStdString()
                << ", photo " << photo.name().toStdString() << ", text " << text.name().toStdString();
          }
        }
      }
    }
    EXPECT_EQ(ReadableGlassAlphas({1, 1, 1, 1}, colours), (GlassAlphas{1, 1, 1, 1})) << variant;
  }
}

// The floor is the least opacity that reads: one step of the glass below it does not.
TEST(ReadableGlass, TheFloorIsTheLeastOpacityThatReads) {
  for (Variant variant : {VariantDark, VariantLight}) {
    const GlassColours colours = palette(variant);
    for (const QColor& tint : {colours.Tint, colours.Button}) {
      const float floor = LeastReadableTintAlpha(tint, colours.Texts);
      ASSERT_GT(floor, 0.1f) << variant;
      ASSERT_LT(floor, 1.0f) << variant;
      const float stepBelow = floor - 1.0f / 255.0f;
      double worst = 21;
      for (const QColor& photo : {QColor(Qt::black), QColor(Qt::white)}) {
        for (const QColor& text : colours.Texts) {
          worst = std::min(worst, ContrastRatio(text, paintedGlass(tint, stepBelow, photo)));
        }
      }
      EXPECT_LT(worst, kTextContrastFloor) << variant << " " << tint.name().toStdString();
    }
  }
}

}  // namespace
}  // namespace mirolt::theme
