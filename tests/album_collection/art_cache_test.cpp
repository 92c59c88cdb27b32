/*
 * Tests an in-memory picture store bounded by bytes, not by number of entries.
 */
#include "album_collection/art_cache.h"

#include <gtest/gtest.h>

namespace mirolt::collection {
namespace {

QImage Picture(int side) {
  QImage image(side, side, QImage::Format_RGBA8888);
  image.fill(Qt::black);
  return image;
}

TEST(ArtCache, DropsTheLeastRecentlyUsedPicturesPastItsBound) {
  const qsizetype pictureBytes = Picture(10).sizeInBytes();
  // A 10 × 10 picture at 4 bytes a pixel takes 400 bytes, so the bound is 1000: two fit (800), a
  // third (1200) forces one out.
  ArtCache cache(pictureBytes * 5 / 2);
  cache.Put("a", Picture(10));
  cache.Put("b", Picture(10));
  ASSERT_TRUE(cache.Get("a").has_value());  // a is now more recent than b
  cache.Put("c", Picture(10));

  EXPECT_TRUE(cache.Contains("a"));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_TRUE(cache.Contains("c"));
  EXPECT_EQ(cache.SizeBytes(), 2 * pictureBytes);

  // Counted twice, c would bring the sum to 1200 and push a out.
  cache.Put("c", Picture(10));  // replacing does not count twice
  EXPECT_EQ(cache.SizeBytes(), 2 * pictureBytes);
  EXPECT_EQ(cache.Count(), 2u);
}

TEST(ArtCache, DoesNotKeepAPictureLargerThanTheWholeBound) {
  ArtCache cache(Picture(10).sizeInBytes());
  cache.Put("small", Picture(10));
  // 1600 bytes against a bound of 400: it is refused without emptying the cache first.
  cache.Put("large", Picture(20));
  EXPECT_FALSE(cache.Contains("large"));
  EXPECT_TRUE(cache.Contains("small"));
}

}  // namespace
}  // namespace mirolt::collection
