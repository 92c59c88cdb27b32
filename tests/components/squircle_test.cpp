#include "ui/components/squircle.h"

#include "ui/theme/theme.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace mirolt::components {
namespace {

TEST(Squircle, DrColours) {
  struct Case {
    int8_t value;
    QColor colour;
  } const cases[] = {
      {-1, {255, 0, 0}},   {0, {255, 0, 0}},     {8, {255, 0, 0}},     {9, {255, 145, 0}},
      {10, {255, 217, 0}}, {11, {217, 255, 0}},  {12, {144, 255, 0}},  {13, {72, 255, 0}},
      {14, {0, 255, 0}},   {20, {0, 255, 0}},    {127, {0, 255, 0}},   {-128, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drColor(c.value), c.colour) << int(c.value);
    EXPECT_EQ(drColor(c.value).alpha(), 255) << int(c.value);
  }
}

TEST(Squircle, SquareBadgeKeepsCornersClear) {
  const Squircle badge(14, QSize(drSquircleSize, drSquircleSize));
  const QImage img = badge.RenderImage(28, 28);
  ASSERT_EQ(img.size(), QSize(28, 28));
  // Corner: dx = dy = 13.5/14, dx⁴ + dy⁴ ≈ 1.73.
  for (const QPoint corner : {QPoint(0, 0), QPoint(27, 0), QPoint(0, 27), QPoint(27, 27)})
    EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << corner.x() << "," << corner.y();
  // Top edge centre: dx ≈ 0.036, dy ≈ 0.964, sum ≈ 0.86.
  EXPECT_EQ(img.pixel(14, 0), qRgba(0, 255, 0, 255));
  EXPECT_EQ(img.pixel(0, 14), qRgba(0, 255, 0, 255));
  EXPECT_EQ(img.pixel(13, 13), qRgba(0, 255, 0, 255));
}

TEST(Squircle, WideBadgeIsAPill) {
  const Squircle badge(9, QSize(56, 28));
  const QImage img = badge.RenderImage(56, 28);
  for (int y = 0; y < 28; ++y) {
    for (int x = 14; x <= 41; ++x) ASSERT_EQ(img.pixel(x, y), qRgba(255, 145, 0, 255)) << x << "," << y;
  }
  // The caps are half-squircles of radius 14: the mirror pixels of the square badge's.
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(55, 27)), 0);
  EXPECT_EQ(qAlpha(img.pixel(0, 14)), 255);
  EXPECT_EQ(qAlpha(img.pixel(55, 14)), 255);
}

// What the badge shows: the number in its band's colour with the band's meaning as its tooltip;
// an unmeasured figure (0) as a neutral dash rather than a red zero.
TEST(Squircle, BadgeTextColourAndTooltip) {
  struct Case {
    int8_t value;
    QString text;
    QColor colour;
    QString tooltip;
  };
  const std::vector<Case> cases = {
      {0, QStringLiteral("\u2013"), QColor::fromRgba(kUnmeasuredBadgeColor), QStringLiteral("DR not measured")},
      {12, QStringLiteral("12"), QColor(144, 255, 0), QStringLiteral("DR 12 \u2014 dynamic: little or no compression")},
      {7, QStringLiteral("7"), QColor(255, 0, 0), QStringLiteral("DR 7 \u2014 compressed: loud, heavy limiting")},
      {-12, QStringLiteral("-12"), QColor(255, 0, 0), QStringLiteral("DR -12 \u2014 compressed: loud, heavy limiting")},
      {105, QStringLiteral("105"), QColor(0, 255, 0),
       QStringLiteral("DR 105 \u2014 very dynamic: no compression to speak of")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BadgeText(c.value), c.text) << int(c.value);
    EXPECT_EQ(BadgeColor(c.value), c.colour) << int(c.value);
    Squircle badge(c.value, QSize(drSquircleSize, drSquircleSize));
    EXPECT_EQ(badge.toolTip(), c.tooltip) << int(c.value);
    EXPECT_EQ(badge.RenderImage(28, 28).pixel(14, 14), c.colour.rgba()) << int(c.value);
  }
  // A badge that changes value changes its tooltip with it.
  Squircle badge(0, QSize(drSquircleSize, drSquircleSize));
  badge.SetValue(12);
  EXPECT_EQ(badge.toolTip(), cases[1].tooltip);
}

TEST(Squircle, MinimumSizeIsFixedAndValueChangesColour) {
  Squircle badge(8, QSize(drSquircleSize, drSquircleSize));
  EXPECT_EQ(badge.minimumSizeHint(), QSize(28, 28));
  badge.SetValue(-100);
  EXPECT_EQ(badge.minimumSizeHint(), QSize(28, 28));  // the size made for 8 stays
  badge.SetValue(13);
  EXPECT_EQ(badge.RenderImage(28, 28).pixel(14, 14), qRgba(72, 255, 0, 255));
}

// One and two digits fit the square badge; three characters widen it into a pill so that no
// digit or sign is cut.
TEST(Squircle, WidensToFitItsNumber) {
  const Squircle one(8, QSize(drSquircleSize, drSquircleSize));
  const Squircle two(14, QSize(drSquircleSize, drSquircleSize));
  EXPECT_EQ(one.minimumSizeHint(), QSize(28, 28));
  EXPECT_EQ(two.minimumSizeHint(), QSize(28, 28));
  for (int8_t wide : {int8_t{105}, int8_t{-12}, int8_t{-100}}) {
    const Squircle badge(wide, QSize(drSquircleSize, drSquircleSize));
    QFont font = theme::ThemeFont(nullptr, {.bold = true});
    font.setPixelSize(14);
    const double text = QFontMetricsF(font).horizontalAdvance(QString::number(wide));
    EXPECT_GT(badge.minimumSizeHint().width(), 28) << int(wide);
    EXPECT_GE(badge.minimumSizeHint().width(), text + 7) << int(wide);
    EXPECT_EQ(badge.minimumSizeHint().height(), 28) << int(wide);
  }
}

TEST(Squircle, DrawsShapeAndNumberAtDevicePixels) {
  Squircle badge(12, QSize(drSquircleSize, drSquircleSize));
  badge.resize(28, 28);
  for (const qreal dpr : {1.0, 2.0}) {
    QImage out(qRound(28 * dpr), qRound(28 * dpr), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    badge.render(&out, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0) << dpr;
    EXPECT_EQ(out.pixel(out.width() / 2, 1), qRgba(144, 255, 0, 255)) << dpr;
    // The bold black number covers some pixels in the middle band.
    int dark = 0;
    for (int y = out.height() / 4; y < out.height() * 3 / 4; ++y)
      for (int x = 0; x < out.width(); ++x) dark += qGreen(out.pixel(x, y)) < 64;
    EXPECT_GT(dark, 10 * dpr * dpr) << dpr;
  }
}

}  // namespace
}  // namespace mirolt::components
