/*
 * Checks that ColorWithAlpha multiplies a colour's existing alpha by a factor, drops the fraction
 * and leaves red, green and blue as they were.
 */
#include "ui/theme/color_alpha.h"

#include <gtest/gtest.h>

namespace mirolt::theme {
namespace {

TEST(ColorWithAlpha, ScalesAlphaAndTruncates) {
  struct Case {
    QColor in;
    float alpha;
    QColor expected;
  };
  // The alpha is cut, not rounded up: 255 × 0.5 = 127.5 gives 127, and 255 × 0.25 = 63.75 gives
  // 63.
  const Case cases[] = {
      {QColor(10, 20, 30, 255), 0.5f, QColor(10, 20, 30, 127)},
      {QColor(10, 20, 30, 255), 0.0f, QColor(10, 20, 30, 0)},
      {QColor(10, 20, 30, 255), 1.0f, QColor(10, 20, 30, 255)},
      {QColor(200, 100, 50, 101), 0.5f, QColor(200, 100, 50, 50)},
      // Colours in other models are converted to RGB first.
      {QColor::fromHsv(0, 255, 255), 0.25f, QColor(255, 0, 0, 63)},
  };
  for (const Case& c : cases) {
    const QColor out = ColorWithAlpha(c.in, c.alpha);
    EXPECT_EQ(out.rgba(), c.expected.rgba()) << c.in.name(QColor::HexArgb).toStdString() << " "
                                             << c.alpha;
  }
}

}  // namespace
}  // namespace mirolt::theme
