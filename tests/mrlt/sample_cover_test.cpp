/*
 * Checks how sample covers are drawn, from the grain and paint routines up to the finished JPEG.
 * The lower tests paint on small canvases of packed 32-bit pixels, usually filled with a known
 * colour first, so that both changed and untouched pixels can be told apart. Tolerances of one
 * level allow for rounding where colours are mixed; elsewhere pixels are compared exactly. The
 * last tests decode whole covers and look at size, repeatability, contrast and variety of colour.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tools/mrlt/sample-cover.h"
#include "tools/mrlt/sample-grain.h"
#include "tools/mrlt/sample-paint.h"

namespace mirolt::tools {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

int red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
// Multiplying by 0x010101 copies the level into the three colour channels: 128 gives 0xFF808080.
// The level must lie between 0 and 255, or it spills into the neighbouring channel.
uint32_t grey(int level) { return kOpaque | static_cast<uint32_t>(level) * 0x010101u; }
uint32_t packed(Rgb c) { return kOpaque | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

Canvas filled(int width, int height, uint32_t pixel) {
  Canvas canvas(width, height);
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), pixel);
  return canvas;
}

TEST(SampleGrain, AddsOneAmountFromMinusSevenToEightToEveryChannelOfAPixel) {
  // Level 128 is far enough from black and white that no amount is clamped, so subtracting it
  // again recovers the amount itself.
  Canvas canvas = filled(300, 200, grey(128));
  AddGrain(canvas.pixels.data(), 300, 300, 200, 12345);
  std::set<int> amounts;
  for (uint32_t p : canvas.pixels) {
    ASSERT_EQ(p >> 24, 0xFFu);
    ASSERT_EQ(red(p), green(p));
    ASSERT_EQ(red(p), blue(p));
    amounts.insert(red(p) - 128);
  }
  // Sixteen different whole numbers with -7 and 8 as their ends mean that each value in between
  // occurred too.
  EXPECT_EQ(amounts.size(), 16u);
  EXPECT_EQ(*amounts.begin(), -7);
  EXPECT_EQ(*amounts.rbegin(), 8);
}

TEST(SampleGrain, ClampsAtBlackAndWhite) {
  struct Case {
    int level;
    int low;
    int high;
  };
  for (const Case& c : {Case{0, 0, 8}, Case{3, 0, 11}, Case{255, 248, 255}, Case{250, 243, 255}}) {
    SCOPED_TRACE(c.level);
    Canvas canvas = filled(64, 64, grey(c.level));
    AddGrain(canvas.pixels.data(), 64, 64, 64, 7);
    // Packed pixels can be compared as plain numbers here, since alpha is equal throughout and the
    // three channels are the same. At level 3 the lowest amount would give -4 and is held at 0,
    // while the highest gives 11.
    const auto [low, high] = std::minmax_element(canvas.pixels.begin(), canvas.pixels.end());
    EXPECT_EQ(red(*low), c.low);
    EXPECT_EQ(red(*high), c.high);
    EXPECT_EQ(*low >> 24, 0xFFu);
  }
}

// A picture takes the amounts in turn, line after line, around the end of the loop and back to
// its beginning; the start counts modulo the loop; pixels between lines are left alone.
TEST(SampleGrain, TakesTheAmountsInTurnLineByLine) {
  struct Case {
    int width;
    int height;
    size_t stride;
    uint32_t start;
  };
  // With width 600 and a start 601 before the end of the loop, the first line stops one amount
  // short of the end; the second takes the last amount and goes on from the beginning. Strides
  // larger than the width leave gaps that must not use up amounts.
  const std::vector<Case> cases = {
      {1, 1, 1, 0},           {7, 5, 7, 99},     {33, 9, 40, kGrainLoop - 100}, {600, 3, 600, kGrainLoop - 601},
      {5, 40, 9, 0xFFFFFFFF}, {17, 1, 17, 12345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", start " << c.start);
    const uint32_t outside = 0xFF123456;
    std::vector<uint32_t> picture(c.stride * static_cast<size_t>(c.height), outside);
    for (int y = 0; y < c.height; ++y) std::fill_n(picture.begin() + static_cast<ptrdiff_t>(y * c.stride), c.width, grey(100));
    AddGrain(picture.data(), c.stride, c.width, c.height, c.start);

    // Builds the same picture a second way, one line per call, with the start of each line worked
    // out here.
    std::vector<uint32_t> again(c.stride * static_cast<size_t>(c.height), outside);
    for (int y = 0; y < c.height; ++y) {
      std::vector<uint32_t> line(static_cast<size_t>(c.width), grey(100));
      // The sum is made in 64 bits because a start of 0xFFFFFFFF plus the earlier lines would
      // overflow 32. Adding one whole loop leaves the remainder as it was.
      const uint64_t start = uint64_t{c.start} + kGrainLoop + static_cast<uint64_t>(y) * static_cast<uint64_t>(c.width);
      AddGrain(line.data(), line.size(), c.width, 1, static_cast<uint32_t>(start % kGrainLoop));
      std::copy(line.begin(), line.end(), again.begin() + static_cast<ptrdiff_t>(y * c.stride));
    }
    // Compares the pixels between the lines as well, so grain written into a gap shows up.
    EXPECT_EQ(picture, again);
  }
}

TEST(SamplePaint, FromHsvGivesTheColourWheel) {
  struct Case {
    int hue;
    int saturation;
    int value;
    uint32_t rgb;
  };
  // Hue is in degrees, the other two run from 0 to 255. Hue 30 lies halfway to yellow, and 127.5
  // is expected as 128; hue 359 is 4.25 levels from pure red, expected as 5. With no saturation
  // the result is a grey of the given value.
  const std::vector<Case> cases = {
      {0, 255, 255, 0xFF0000},  {60, 255, 255, 0xFFFF00}, {120, 255, 255, 0x00FF00}, {180, 255, 255, 0x00FFFF},
      {240, 255, 255, 0x0000FF}, {300, 255, 128, 0x800080}, {30, 255, 255, 0xFF8000},  {0, 0, 200, 0xC8C8C8},
      {359, 255, 255, 0xFF0005}, {90, 0, 0, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << ", " << c.saturation << ", " << c.value);
    EXPECT_EQ(packed(FromHsv(c.hue, c.saturation, c.value)), kOpaque | c.rgb);
  }
}

TEST(SamplePaint, GradientRunsBetweenItsPointsAndKeepsTheEndColoursBeyond) {
  Canvas canvas(100, 3);
  FillLinearGradient(canvas, {10, 0}, {90, 0}, {0, 0, 0}, {200, 100, 40});
  for (int y = 0; y < canvas.height; ++y) {
    const uint32_t* line = canvas.Line(y);
    EXPECT_TRUE(std::equal(line, line + canvas.width, canvas.Line(0)));
    // Pixels are judged by their centres: that of pixel 9 is at 9.5, before the start point, and
    // that of pixel 90 is at 90.5, past the end point.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(line[x], kOpaque);
    for (int x = 90; x < 100; ++x) EXPECT_EQ(line[x], 0xFFC86428u);
    // Starts at 10 so that the step from the flat part into the gradient is compared too.
    for (int x = 10; x < 100; ++x) {
      EXPECT_LE(red(line[x - 1]), red(line[x]));
      EXPECT_LE(blue(line[x - 1]), blue(line[x]));
    }
    // Halfway (the centre of pixel 50 is 40.5 of 80 along), half the colour.
    EXPECT_NEAR(red(line[50]), 101, 1);
    // 40.5 of 80 is 0.506, which gives 101.25 of the 200 in red and 50.6 of the 100 in green.
    EXPECT_NEAR(green(line[50]), 51, 1);
  }
}

TEST(SamplePaint, GradientFollowsItsDirection) {
  // Along the diagonal the picture is the same mirrored across it; a gradient back to its
  // start is the forward one turned round.
  Canvas diagonal(40, 40);
  FillLinearGradient(diagonal, {0, 0}, {40, 40}, {255, 0, 0}, {0, 0, 255});
  Canvas back(40, 40);
  FillLinearGradient(back, {40, 40}, {0, 0}, {0, 0, 255}, {255, 0, 0});
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Swapping x and y mirrors the pixel across the diagonal, where it is equally far along the
      // gradient.
      EXPECT_NEAR(red(diagonal.Line(y)[x]), red(diagonal.Line(x)[y]), 1);
      EXPECT_NEAR(red(diagonal.Line(y)[x]), red(back.Line(y)[x]), 1);
    }
  }
  Canvas vertical(5, 30);
  FillLinearGradient(vertical, {0, 0}, {0, 30}, {0, 0, 0}, {255, 255, 255});
  for (int y = 0; y < 30; ++y) {
    EXPECT_TRUE(std::all_of(vertical.Line(y), vertical.Line(y) + 5, [&](uint32_t p) { return p == vertical.Line(y)[0]; }));
    // 255 levels over 30 rows are 8.5 a row, so each row must be strictly lighter than the last
    // even after rounding.
    if (y > 0) EXPECT_LT(red(vertical.Line(y - 1)[0]), red(vertical.Line(y)[0]));
  }
  // With both points in one place there is no direction: the first colour everywhere.
  Canvas point = filled(8, 8, grey(9));
  // Start and end coincide, so the length to divide by is zero and this case needs an answer of
  // its own. The grey 9 put there beforehand shows that the canvas really is painted.
  FillLinearGradient(point, {4, 4}, {4, 4}, {10, 20, 30}, {200, 200, 200});
  EXPECT_TRUE(std::all_of(point.pixels.begin(), point.pixels.end(), [](uint32_t p) { return p == 0xFF0A141Eu; }));
}

// What a glow leaves: the pixel under its centre, one on its axis, one outside it. Pixel
// (50, 50) has its centre on the glow's.
TEST(SamplePaint, GlowCoversItsShapeOnly) {
  struct Case {
    Glow::Shape shape;
    double turn;
    Point inside;    // well within the shape
    Point outside;   // well outside it, still near the centre
  };
  const Point centre{50.5, 50.5};
  // A turn of 0 lays the bar along x. At 45 degrees the inside point is about 17 along the axis,
  // within the radius of 20, and the outside point is about 8.5 to the side of it, beyond the
  // bar's width. A positive turn leads from right towards down, as y grows downwards.
  const std::vector<Case> cases = {
      {Glow::Shape::Disc, 0, {50 + 18, 50}, {50 + 22, 50 + 22}},
      {Glow::Shape::Bar, 0, {50 + 18, 50}, {50, 50 + 8}},
      {Glow::Shape::Bar, 90, {50, 50 + 18}, {50 + 8, 50}},
      {Glow::Shape::Bar, 45, {50 + 12, 50 + 12}, {50 + 6, 50 - 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.shape == Glow::Shape::Bar ? "bar" : "disc") << " turned " << c.turn);
    // The blue background appears in neither glow colour, so any blue left at a covered point
    // means the glow did not cover it fully.
    Canvas canvas = filled(100, 100, 0xFF0000FF);
    PaintGlow(canvas, {.centre = centre, .radius = 20, .shape = c.shape, .turn = c.turn, .inner = {255, 0, 0},
                       .innerOpacity = 255, .outer = {0, 255, 0}, .outerOpacity = 255});
    // Cutting off the fraction turns the centre 50.5 into pixel 50, whose middle is exactly that
    // point.
    auto at = [&](Point p) { return canvas.Line(static_cast<int>(p.y))[static_cast<int>(p.x)]; };
    // Wholly opaque: the centre is the inner colour, and further out the outer one shows.
    EXPECT_EQ(at(centre), 0xFFFF0000u);
    EXPECT_GT(green(at(c.inside)), 150);
    EXPECT_EQ(blue(at(c.inside)), 0);
    EXPECT_EQ(at(c.outside), 0xFF0000FFu);
    EXPECT_EQ(canvas.Line(0)[0], 0xFF0000FFu);
  }
}

TEST(SamplePaint, GlowBlendsByItsOpacityAndSoftensItsRim) {
  Canvas canvas = filled(60, 60, grey(0));
  PaintGlow(canvas, {.centre = {30.5, 30.5}, .radius = 20, .inner = {255, 255, 255}, .innerOpacity = 128,
                     .outer = {255, 255, 255}, .outerOpacity = 128});
  EXPECT_NEAR(red(canvas.Line(30)[30]), 128, 1);
  // Inner and outer colour and opacity are the same, so a pixel off the axis but well within the
  // disc must equal the centre one.
  EXPECT_EQ(canvas.Line(30)[30], canvas.Line(30 + 7)[30 - 7]);
  // Along a line through the centre: half white inside, black outside, and on the rim, where
  // the pixel is half in the disc, between the two.
  const uint32_t* line = canvas.Line(30);
  EXPECT_NEAR(red(line[30 + 19]), 128, 1);
  EXPECT_EQ(red(line[30 + 21]), 0);
  // This pixel's centre lies exactly on the rim, so about half of it is covered: half of 128 is
  // around 64, within the two bounds.
  EXPECT_GT(red(line[30 + 20]), 40);
  EXPECT_LT(red(line[30 + 20]), 90);
  EXPECT_EQ(line[30 + 20], line[30 - 20]);

  Canvas clear = filled(30, 30, 0xFF336699);
  PaintGlow(clear, {.centre = {15, 15}, .radius = 10, .shape = Glow::Shape::Bar, .turn = 30, .inner = {255, 0, 0},
                    .innerOpacity = 0, .outer = {0, 255, 0}, .outerOpacity = 0});
  // With no opacity the pixels must stay identical, not just close, so blending may not introduce
  // a rounding step.
  EXPECT_TRUE(std::all_of(clear.pixels.begin(), clear.pixels.end(), [](uint32_t p) { return p == 0xFF336699u; }));
}

TEST(SamplePaint, GlowsReachingPastTheCanvasAreCut) {
  // The first disc reaches in from the left as far as x = 15, the bar is centred beyond the top
  // right corner, the third has no extent and the last lies wholly outside. The check is on the
  // alpha of the canvas, not on colours.
  const std::vector<Glow> glows = {
      {.centre = {-30, 50}, .radius = 45, .innerOpacity = 200, .outerOpacity = 90},
      {.centre = {130, -10}, .radius = 200, .shape = Glow::Shape::Bar, .turn = 170, .innerOpacity = 200},
      {.centre = {50, 50}, .radius = 0, .innerOpacity = 255},
      {.centre = {500, 500}, .radius = 10, .innerOpacity = 255},
  };
  for (const Glow& glow : glows) {
    Canvas canvas = filled(100, 100, grey(77));
    PaintGlow(canvas, glow);
    EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; }));
  }
}

TEST(SamplePaint, EnlargedLinesDoubleEveryPixel) {
  Canvas from(3, 2);
  // Giving each pixel its own index as colour makes any mix-up of position visible.
  for (size_t i = 0; i < from.pixels.size(); ++i) from.pixels[i] = kOpaque | static_cast<uint32_t>(i);
  for (const int width : {6, 5, 1}) {
    for (int y = 0; y < 4; ++y) {
      // The extra element past the width starts as 0, which no source pixel equals since they are
      // opaque, so a write beyond the end is noticed.
      std::vector<uint32_t> line(static_cast<size_t>(width) + 1, 0);
      EnlargedLine(from, y, line.data(), width);
      for (int x = 0; x < width; ++x) EXPECT_EQ(line[static_cast<size_t>(x)], from.Line(y / 2)[x / 2]) << x << ", " << y;
      EXPECT_EQ(line.back(), 0u);
    }
  }
}

// Data that cannot be decoded gives a null image of size 0 by 0, which fails the size comparison
// in the test below.
QImage decoded(const std::string& jpeg) {
  return QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()), "JPEG");
}

TEST(SampleCover, IsAJpegOfTheAskedSizeMadeFromItsSeed) {
  for (const int size : {1, 2, 17, 64, 600}) {
    SCOPED_TRACE(size);
    const std::string jpeg = DrawCoverJpeg(5, size);
    EXPECT_EQ(decoded(jpeg).size(), QSize(size, size));
    EXPECT_EQ(DrawCoverJpeg(5, size), jpeg);
    // Size 1 is exempt because two seeds may well give the same single pixel.
    if (size > 1) EXPECT_NE(DrawCoverJpeg(6, size), jpeg);
  }
  const std::string uri = DrawCoverDataUri(5, 64);
  const std::string prefix = "data:image/jpeg;base64,";
  ASSERT_TRUE(uri.starts_with(prefix));
  // Decoding the part after the prefix must give the very bytes of the plain JPEG for the same
  // seed and size.
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(uri.substr(prefix.size()))).toStdString(),
            DrawCoverJpeg(5, 64));
}

// Covers are pictures with light and dark parts, each in colours of its own.
TEST(SampleCover, CoversDifferInColourAndAreNotFlat) {
  std::set<int> hues;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Smooth scaling to 8 by 8 averages out grain and JPEG noise, so the contrast measured below
    // comes from large light and dark areas.
    const QImage image = decoded(DrawCoverJpeg(seed, 96)).scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int lightness = qGray(image.pixel(x, y));
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
      }
    }
    EXPECT_GT(lightest - darkest, 20);
    const QColor mean = QColor(image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
    // Sorts the mean colour into twelve groups of 30 degrees. A mean without colour has hue -1,
    // which integer division puts into group 0, so grey covers cannot add a group of their own.
    hues.insert(mean.hsvHue() / 30);
  }
  EXPECT_GE(hues.size(), 5u);
}

}  // namespace
}  // namespace mirolt::tools
