/*
 * Checks the built-in background photographs at three levels: raw files looked up by name,
 * full-size decoded pictures, and the shared square thumbnails. One list of base names, kept in
 * byte order, is the expectation at each level, so adding, removing or renaming a photograph means
 * changing it too. Thumbnails are compared with the full-size pictures by index, which works
 * because both lists come in that same order.
 */
#include "assets/catalogue.h"
#include "assets/images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace mirolt::assets {
namespace {

const std::vector<std::string> kNames = {"arcade",   "art",      "cassette", "cds",       "forrest", "grass",
                                         "mountain", "new-york", "retro",    "vice-city", "waves"};

std::vector<std::string> namesOf(const std::vector<BackgroundImage>& images) {
  std::vector<std::string> names;
  for (const auto& image : images) names.push_back(image.Name);
  return names;
}

TEST(ImagesTest, ReadsKnownFilesOnly) {
  auto art = Images.ReadFile("art.jpg");
  ASSERT_TRUE(art);
  EXPECT_TRUE(art->startsWith("\xff\xd8")) << "a JPEG";
  // These are near misses: an absent name, wrong case, a missing extension, a path climbing out, a
  // directory prefix and the empty name. Lookup must match the listed name exactly, without
  // normalising it.
  for (const char* unknown : {"nebula.jpg", "Art.jpg", "art", "../logo.png", "bg/art.jpg", ""}) {
    auto read = Images.ReadFile(unknown);
    ASSERT_FALSE(read) << unknown;
    EXPECT_EQ(read.error().text, std::string("open ") + unknown + ": file does not exist");
  }
}

TEST(ImagesTest, ListsThePhotographsSortedByteWise) {
  std::vector<std::string> expected;
  for (const auto& name : kNames) expected.push_back(name + ".jpg");
  expected.insert(expected.begin(), "CREDITS.md");  // capitals sort first
  EXPECT_EQ(Images.List(), expected);
}

TEST(CatalogueTest, AllDecodesEveryPhotographInNameOrder) {
  std::vector<BackgroundImage> images = all();
  EXPECT_EQ(namesOf(images), kNames);
  for (const auto& image : images) {
    EXPECT_EQ(image.Image.format(), QImage::Format_RGBA8888) << image.Name;
    EXPECT_EQ(image.Image.width(), 1920) << image.Name;
  }
}

TEST(CatalogueTest, ThumbnailsAreComputedOnceForConcurrentCallers) {
  // Each thread writes only its own slot, and the joins come before the reads, so the array needs
  // no lock. Equal addresses then prove that the callers share one list.
  const std::vector<BackgroundImage>* seen[4] = {};
  std::vector<std::thread> callers;
  for (auto& slot : seen) callers.emplace_back([&slot] { slot = &Thumbnails(); });
  for (auto& caller : callers) caller.join();
  for (auto* list : seen) EXPECT_EQ(list, seen[0]);

  const std::vector<BackgroundImage>& first = *seen[0];
  EXPECT_EQ(namesOf(first), kNames);
  for (const auto& thumb : first) {
    EXPECT_EQ(thumb.Image.size(), QSize(ThumbnailSize, ThumbnailSize)) << thumb.Name;
    EXPECT_EQ(thumb.Image.format(), QImage::Format_RGBA8888) << thumb.Name;
  }
  // A later call hands back the very same images, not fresh decodes.
  const std::vector<BackgroundImage>& again = Thumbnails();
  EXPECT_EQ(&again, &first);
  // A QImage's cache key identifies its pixel data, so equal keys rule out a list refilled in
  // place with newly decoded pictures.
  EXPECT_EQ(again.front().Image.cacheKey(), first.front().Image.cacheKey());
}

// Decoding at thumbnail size must still show the whole photograph, squeezed: each thumbnail stays
// close to the full-size photograph scaled down the ordinary way.
TEST(CatalogueTest, ThumbnailsShowTheWholePhotographSqueezed) {
  const std::vector<BackgroundImage>& thumbnails = Thumbnails();
  const std::vector<BackgroundImage> photos = all();
  // Stops here on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(thumbnails.size(), photos.size());
  for (size_t i = 0; i < photos.size(); ++i) {
    const QImage expected = photos[i].Image.scaled(ThumbnailSize, ThumbnailSize, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
    const QImage& thumb = thumbnails[i].Image;
    ASSERT_EQ(thumb.size(), expected.size()) << photos[i].Name;
    double difference = 0;
    for (int y = 0; y < thumb.height(); ++y) {
      for (int x = 0; x < thumb.width(); ++x) {
        const QColor a = thumb.pixelColor(x, y), b = expected.pixelColor(x, y);
        difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
      }
    }
    // Averages over the three colour channels, leaving alpha out. A pixel that is off by 6, 3 and
    // 0 adds 9 to the sum, which is 3 per channel. The limit of 8 in 255 allows for different
    // scaling filters.
    const double meanPerChannel = difference / (3.0 * thumb.width() * thumb.height());
    EXPECT_LT(meanPerChannel, 8.0) << photos[i].Name;
  }
}

}  // namespace
}  // namespace mirolt::assets
