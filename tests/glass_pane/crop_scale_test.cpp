/*
 * Checks the function that cuts a rectangle out of an image and scales it to a given size by
 * nearest pixel. The source is an image whose pixels tell their own position, so each output pixel
 * can be compared with the source pixel a formula names. A second test covers the buffer the
 * caller may hand in for the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "glass_pane/test_images.h"
#include "ui/glass_pane/glasspane.h"

namespace mirolt::glass {
namespace {

using test::coordinateImage;
using test::pixelAt;

TEST(CropScaleInto, SamplesTheNearestSourcePixel) {
  const QImage src = coordinateImage(1000, 500);
  struct Case {
    const char* name;
    int x0, y0, cropW, cropH, dstW, dstH;
    std::function<QPoint(int, int)> source;  // destination pixel -> source pixel
  };
  // The source column is x0 + cropW * x / dstW in whole numbers, rounded down, and rows work
  // alike. In the uneven case x = 6 gives 3 + 60 / 7 = 11. Up to the right edge, x = 152 gives 900
  // + 15200 / 153 = 999, the last column there is. Rows past the bottom stop at 499, so from y =
  // 50 on the unscaled case repeats that row.
  const Case cases[] = {
      {"doubling", 100, 50, 200, 100, 400, 200, [](int x, int y) { return QPoint(100 + x / 2, 50 + y / 2); }},
      {"halving", 200, 100, 400, 200, 200, 100,
       [](int x, int y) { return QPoint(200 + 2 * x, 100 + 2 * y); }},
      {"same size copies rows", 100, 50, 200, 100, 200, 100,
       [](int x, int y) { return QPoint(100 + x, 50 + y); }},
      {"uneven", 3, 7, 10, 9, 7, 4, [](int x, int y) { return QPoint(3 + 10 * x / 7, 7 + 9 * y / 4); }},
      {"by a third", 0, 0, 300, 300, 100, 100, [](int x, int y) { return QPoint(3 * x, 3 * y); }},
      {"by two thirds", 17, 5, 690, 480, 460, 320,
       [](int x, int y) { return QPoint(17 + 690 * x / 460, 5 + 480 * y / 320); }},
      {"up to the right edge", 900, 0, 100, 60, 153, 90,
       [](int x, int y) { return QPoint(900 + 100 * x / 153, 60 * y / 90); }},
      {"down to the right edge", 700, 0, 300, 60, 187, 40,
       [](int x, int y) { return QPoint(700 + 300 * x / 187, 60 * y / 40); }},
      {"rows past the bottom repeat the last row", 10, 450, 100, 100, 100, 100,
       [](int x, int y) { return QPoint(10 + x, std::min(450 + y, 499)); }},
      {"scaled rows past the bottom", 10, 450, 100, 100, 50, 50,
       [](int x, int y) { return QPoint(10 + 2 * x, std::min(450 + 2 * y, 499)); }},
  };
  for (const auto& c : cases) {
    // A null image as the buffer makes the function allocate its own.
    const QImage out = cropScaleInto(src, c.x0, c.y0, c.cropW, c.cropH, QImage(), c.dstW, c.dstH);
    ASSERT_EQ(out.size(), QSize(c.dstW, c.dstH)) << c.name;
    ASSERT_EQ(out.format(), src.format()) << c.name;
    // Mismatches are counted so that a broken case reports one number instead of up to 80000
    // failed pixels.
    int mismatches = 0;
    for (int y = 0; y < c.dstH; ++y) {
      for (int x = 0; x < c.dstW; ++x) {
        const QPoint s = c.source(x, y);
        if (pixelAt(out, x, y) != pixelAt(src, s.x(), s.y())) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << c.name;
  }

  // An opaque source gives the same bytes, marked premultiplied so that corners can be cut in.
  const QImage opaque = src.convertToFormat(QImage::Format_RGB32);
  const QImage fromOpaque = cropScaleInto(opaque, 100, 50, 200, 100, QImage(), 200, 100);
  EXPECT_EQ(fromOpaque.format(), QImage::Format_ARGB32_Premultiplied);
  // Image equality includes the format as well as the pixels, so this also holds the result to the
  // format of src.
  EXPECT_EQ(fromOpaque, src.copy(100, 50, 200, 100));
}

TEST(CropScaleInto, ReusesABufferOfTheRequestedSizeOnly) {
  const QImage src = coordinateImage(1000, 500);

  QImage buffer(400, 200, QImage::Format_ARGB32_Premultiplied);
  const uchar* bits = buffer.constBits();
  // Moving the buffer in leaves the function as its only holder. Were it still shared, writing to
  // it would detach and the address would change.
  const QImage reused = cropScaleInto(src, 100, 50, 200, 100, std::move(buffer), 400, 200);
  EXPECT_EQ(reused.constBits(), bits);

  QImage other(10, 10, QImage::Format_ARGB32_Premultiplied);
  other.fill(Qt::red);
  const QImage before = other.copy();
  // Here the buffer is passed as a copy that shares its pixels with other. Its size is wrong, so a
  // new image has to come back, and the caller's red pixels must stay as they were.
  const QImage fresh = cropScaleInto(src, 100, 50, 200, 100, other, 400, 200);
  EXPECT_EQ(fresh.size(), QSize(400, 200));
  EXPECT_NE(fresh.constBits(), other.constBits());
  EXPECT_EQ(other, before);
}

}  // namespace
}  // namespace mirolt::glass
