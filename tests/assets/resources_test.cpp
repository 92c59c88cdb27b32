/*
 * Checks the embedded animation, logo and credits through their accessors and their resource
 * paths. The pictures are really decoded, so a replaced file with different dimensions, timing or
 * transparency fails here even if its name stays the same.
 */
#include "assets/resources.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace mirolt::assets {
namespace {

TEST(ResourcesTest, EmailGifIsALoopingAnimationOfEighteenFrames) {
  const Resource& gif = EmailGIF();
  EXPECT_EQ(gif.Name, "email.gif");
  // QBuffer only accepts a non-const array. The reader opens it for reading, so the shared content
  // is not modified.
  QBuffer buffer(const_cast<QByteArray*>(&gif.Content));
  QImageReader reader(&buffer, "gif");
  ASSERT_TRUE(reader.canRead());
  EXPECT_EQ(reader.size(), QSize(55, 60));
  EXPECT_EQ(reader.imageCount(), 18);
  EXPECT_EQ(reader.loopCount(), -1) << "loops forever";
  int frames = 0;
  // Decodes each frame instead of relying on the count in imageCount. At 50 ms each, the 18 frames
  // make a loop of 900 ms.
  while (reader.canRead()) {
    QImage frame = reader.read();
    ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.nextImageDelay(), 50);
    EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0) << "transparent corner";
    ++frames;
  }
  EXPECT_EQ(frames, 18);
}

TEST(ResourcesTest, LogoIsATransparentSquareWithTheMeterColours) {
  const Resource& logo = Logo();
  EXPECT_EQ(logo.Name, "logo.png");
  QImage image = QImage::fromData(logo.Content, "PNG");
  ASSERT_EQ(image.size(), QSize(512, 512));
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(qAlpha(image.pixel(4, 4)), 0);
  // Samples fixed points of the 512 × 512 picture with loose bounds, so slight shade changes pass
  // but a moved or recoloured segment does not.
  QColor bottomLeft = image.pixelColor(110, 400);   // green
  QColor middleLeft = image.pixelColor(110, 256);   // yellow
  QColor topCentre = image.pixelColor(256, 110);    // red
  QColor topLeft = image.pixelColor(110, 110);      // empty
  EXPECT_GT(bottomLeft.green(), bottomLeft.red());
  EXPECT_GT(middleLeft.red(), 200);
  EXPECT_GT(middleLeft.green(), 150);
  EXPECT_GT(topCentre.red(), 200);
  EXPECT_LT(topCentre.green(), 100);
  EXPECT_EQ(topLeft.alpha(), 0);
}

TEST(ResourcesTest, DirectResourcePathsWorkAfterEnsureLoaded) {
  EnsureLoaded();
  EXPECT_TRUE(QFile::exists(kEmailGifPath));
  EXPECT_TRUE(QFile::exists(kLogoPath));
  EXPECT_TRUE(QFile::exists(kCreditsPath));
}

}  // namespace
}  // namespace mirolt::assets
