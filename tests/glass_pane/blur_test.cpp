/*
 * Checks the box blur behind the glass panes byte for byte against a plain reference
 * implementation. Small hand-computed cases fix the radii, the truncation and the copy rules
 * first. Noise images of awkward sizes then go through the public functions, and through each
 * processor-specific version directly, so versions the running machine would not choose are
 * covered as well. Photographs come last, in the opaque format they are decoded to. An exact match
 * means that the order of passes and the rounding are part of the contract.
 */
#include "ui/glass_pane/blur.h"

#include <gtest/gtest.h>

#include <cstring>

#include "glass_pane/reference_blur.h"
#include "glass_pane/test_images.h"
#include "ui/glass_pane/blur_passes.h"

namespace mirolt::glass {
namespace {

using test::noiseImage;
using test::pixelAt;
using test::referenceBlur;
using test::referenceBoxH;
using test::referenceBoxV;

// Compares four bytes for each pixel, row by row, so the stride does not matter. Formats are not
// compared: callers have to pass images with the same byte layout.
bool sameBytes(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), 4 * a.width()) != 0) return false;
  }
  return true;
}

// A box of radius r is 2r + 1 pixels wide, and a box of width w has variance (w² - 1) / 12. For
// sigma 20 the widths 39, 39 and 41 add up to about 393, close to 20² = 400.
TEST(BlurImage, BoxRadiiFollowTheWidthRule) {
  struct Case {
    double sigma;
    std::array<int64_t, 3> radii;
  };
  const Case cases[] = {
      {0.5, {0, 0, 0}}, {1, {0, 0, 1}},     {2, {1, 1, 2}},
      {10, {9, 9, 10}}, {20, {19, 19, 20}}, {100, {99, 99, 100}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoxBlurRadii(c.sigma), c.radii) << "sigma " << c.sigma;
}

TEST(BlurImage, NonPositiveSigmaReturnsTheSameImage) {
  const QImage img = noiseImage(9, 5);
  for (const double sigma : {0.0, -3.0}) {
    const QImage blurred = BlurImage(img, sigma);
    // The same address means the pixels are shared, not copied. constBits is used because bits
    // would detach a shared image and change the address.
    EXPECT_EQ(blurred.constBits(), img.constBits());
    const QImage pre = PreBlurImage(img, sigma);
    // PreBlurImage differs here: without any blur it still returns pixels of its own.
    EXPECT_NE(pre.constBits(), img.constBits());
    EXPECT_TRUE(sameBytes(pre, img));
  }
}

// Sigma 0.5 gives three radii of 0, so each box averages a single pixel. Unlike sigma 0, the
// result is still a new image.
TEST(BlurImage, SigmaHalfIsAnExactCopy) {
  const QImage img = noiseImage(9, 5);
  const QImage blurred = BlurImage(img, 0.5);
  EXPECT_NE(blurred.constBits(), img.constBits());
  EXPECT_TRUE(sameBytes(blurred, img));
}

// Averaging equal values has to return that value exactly, also where a box reaches past the
// edges, as it does on every side at sigma 150. A division that came out one too low would show
// here.
TEST(BlurImage, UniformImagesAreUnchanged) {
  for (const QSize size : {QSize(1, 1), QSize(7, 1), QSize(1, 7), QSize(45, 23)}) {
    for (const double sigma : {1.0, 2.0, 20.0, 150.0}) {
      QImage img(size, QImage::Format_RGBA8888);
      img.fill(QColor(200, 10, 77, 128));
      const QImage before = img.copy();
      EXPECT_TRUE(sameBytes(BlurImage(img, sigma), before))
          << size.width() << "x" << size.height() << " sigma " << sigma;
      // The input must stay as it was; before is a deep copy, so a write into img could not change
      // both.
      EXPECT_TRUE(sameBytes(img, before));
    }
  }
}

// Sigma 1 runs one radius-1 box: the middle of three pixels averages all three.
TEST(BlurImage, ChannelsAreAveragedAloneAndTruncated) {
  struct Case {
    const char* name;
    std::array<uint32_t, 3> pixels;  // 0xAABBGGRR
    uint32_t middle;
  };
  // The image is one row high, so only the horizontal average shows. In the second case alpha is
  // (255 + 0 + 255) / 3 = 170 = 0xAA and red is 255 / 3 = 85 = 0x55: the red counts in full
  // although its pixel is transparent.
  const Case cases[] = {
      {"red 0, 0, 2 truncates to 0", {0xFF000000, 0xFF000000, 0xFF000002}, 0xFF000000},
      {"transparent red between opaque black", {0xFF000000, 0x000000FF, 0xFF000000}, 0xAA000055},
  };
  for (const auto& c : cases) {
    QImage img(3, 1, QImage::Format_RGBA8888);
    std::memcpy(img.bits(), c.pixels.data(), 12);
    EXPECT_EQ(pixelAt(BlurImage(img, 1), 1, 0), c.middle) << c.name;
  }
}

TEST(BlurImage, MatchesTheReferenceOnOddSizes) {
  const QSize sizes[] = {{1, 1}, {1, 37}, {37, 1}, {3, 3}, {5, 17}, {17, 5}, {31, 9}, {67, 13}, {130, 41}};
  for (const QSize size : sizes) {
    const QImage img = noiseImage(size.width(), size.height(), size.width() * 131 + size.height());
    for (const double sigma : {1.0, 2.0, 3.3, 10.0, 20.0, 100.0, 150.0}) {
      EXPECT_TRUE(sameBytes(BlurImage(img, sigma), referenceBlur(img, sigma)))
          << size.width() << "x" << size.height() << " sigma " << sigma;
    }
  }
}

// Every version against the reference, for single passes and the three-pass chain, out of place
// and in place, whatever the processor would pick.
TEST(BlurImage, EveryVersionMatchesTheReference) {
  using BlurFn = void (*)(passes::ConstPlane, passes::Plane, std::span<const passes::BoxPass>);
  struct Version {
    const char* name;
    BlurFn blur;
    bool available;
  };
  // The AVX2 entry is marked by what the processor reports, since running it elsewhere would stop
  // the test with an illegal instruction.
  const Version versions[] = {
    {"generic", passes::BoxBlurGeneric, true},
#if defined(MIROLT_BLUR_X86)
    {"sse2", passes::BoxBlurSse2, true},
    {"avx2", passes::BoxBlurAvx2, static_cast<bool>(__builtin_cpu_supports("avx2"))},
#endif
  };
  const std::vector<std::vector<int64_t>> chains = {{1},   {2},       {7},          {20},      {100},
                                                    {128}, {1, 1, 2}, {19, 19, 20}, {3, 60, 4}};
  const QSize sizes[] = {{1, 1}, {2, 9}, {9, 2}, {13, 11}, {35, 19}, {64, 8}, {7, 300}};
  for (const auto& version : versions) {
    if (!version.available) continue;
    for (const QSize size : sizes) {
      const QImage src = noiseImage(size.width(), size.height(), size.width() + 1000 * size.height());
      for (const auto& chain : chains) {
        std::vector<passes::BoxPass> boxPasses;
        QImage expected = src.copy();
        QImage horizontal(src.size(), QImage::Format_RGBA8888);
        // Each radius runs horizontally into the scratch image and then vertically back, so
        // expected is both the result so far and the input of the next radius. Each pass
        // truncates, so another order could give other bytes.
        for (const int64_t radius : chain) {
          // The divisor belongs to the box width, not the radius: radius 20 needs one for 41.
          const auto div = passes::FindDivisor(2 * radius + 1);
          ASSERT_TRUE(div.has_value()) << radius;
          boxPasses.push_back({radius, *div});
          referenceBoxH(expected, horizontal, radius);
          referenceBoxV(horizontal, expected, radius);
        }
        const std::string label = std::string(version.name) + " " + std::to_string(size.width()) + "x" +
                                  std::to_string(size.height()) + " radii " + std::to_string(chain.front()) +
                                  "..";

        // The pixels start uninitialised, so the version has to write each of them.
        QImage actual(src.size(), QImage::Format_RGBA8888);
        version.blur({src.constBits(), src.width(), src.height(), src.bytesPerLine()},
                     {actual.bits(), actual.width(), actual.height(), actual.bytesPerLine()}, boxPasses);
        EXPECT_TRUE(sameBytes(actual, expected)) << label;

        QImage inPlace = src.copy();
        // inPlace is the only holder of its pixels, so bits does not detach and both planes point
        // to the same memory.
        version.blur({inPlace.constBits(), inPlace.width(), inPlace.height(), inPlace.bytesPerLine()},
                     {inPlace.bits(), inPlace.width(), inPlace.height(), inPlace.bytesPerLine()}, boxPasses);
        EXPECT_TRUE(sameBytes(inPlace, expected)) << label << " in place";
      }
    }
  }
}

TEST(BlurImage, MatchesTheReferenceOnThePhotographs) {
  struct Case {
    const char* name;
    double sigma;
  };
  const Case cases[] = {{"art", 20}, {"grass", 100}, {"waves", 3}};
  for (const auto& c : cases) {
    const QImage photo = test::loadPhotograph(QString::fromLatin1(c.name));
    ASSERT_FALSE(photo.isNull()) << c.name;
    // Blurred as decoded (opaque RGB32): the same colours as the blur of its RGBA form.
    const QImage fast = PreBlurImage(photo, c.sigma);
    EXPECT_EQ(fast.format(), QImage::Format_RGB32);
    // RGB32 orders its bytes differently from RGBA8888, so both sides are brought to one format
    // before the raw comparison.
    EXPECT_TRUE(sameBytes(fast.convertToFormat(QImage::Format_RGBA8888),
                          referenceBlur(photo.convertToFormat(QImage::Format_RGBA8888), c.sigma)))
        << c.name;
  }
}

}  // namespace
}  // namespace mirolt::glass
