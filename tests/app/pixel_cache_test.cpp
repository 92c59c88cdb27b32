// Images kept between runs: what goes in comes back for its key only, a file that is not whole
// reads as nothing kept, and an image read back outlives the file it was read from being cut
// short, replaced or removed.
#include "app/pixel_cache.h"

#include "support/scoped_env.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mirolt::app {
namespace {

// A different colour and alpha at every pixel, so that a shifted row or a lost channel shows.
QImage sample(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgba(x * 7, y * 5, (x + y) * 3, 40 + (x * y) % 200));
  }
  return image.convertToFormat(format);
}

std::filesystem::path folderOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

TEST(PixelCache, GivesBackTheImageKeptForTheKeyAndNothingForAnother) {
  QTemporaryDir dir;
  const PixelCache cache(folderOf(dir) / "new" / "folder");
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
    const QImage image = sample(37, 11, format);
    ASSERT_TRUE(cache.Save("slot", "key one", image)) << format;
    const QImage kept = cache.Load("slot", "key one");
    EXPECT_EQ(kept, image) << format;
    EXPECT_EQ(kept.format(), format);
    EXPECT_TRUE(cache.Load("slot", "key two").isNull()) << format;
    EXPECT_TRUE(cache.Load("slot", "key on").isNull()) << format;
    EXPECT_TRUE(cache.Load("other slot", "key one").isNull()) << format;
  }

  // Lines longer than their pixels keep their layout.
  std::vector<uchar> padded(64 * 9, 0x5a);
  const QImage wide(padded.data(), 13, 9, 64, QImage::Format_RGB32);
  ASSERT_TRUE(cache.Save("padded", "k", wide));
  EXPECT_EQ(cache.Load("padded", "k"), wide);

  // Formats with a colour table or a pixel layout of their own are not kept.
  EXPECT_FALSE(cache.Save("indexed", "k", sample(8, 8, QImage::Format_Indexed8)));
  EXPECT_FALSE(cache.Save("small", "k", sample(8, 8, QImage::Format_RGB16)));
  EXPECT_FALSE(cache.Save("null", "k", QImage()));
}

TEST(PixelCache, AFileThatIsNotWholeReadsAsNothingKept) {
  QTemporaryDir dir;
  const PixelCache cache(folderOf(dir));
  const QImage image = sample(20, 10, QImage::Format_RGB32);
  ASSERT_TRUE(cache.Save("slot", "key", image));
  const std::filesystem::path file = folderOf(dir) / "slot.pixels";
  std::string whole;
  {
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto readBack = [&](const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return cache.Load("slot", "key");
  };
  // The header: magic (8 bytes), key length, width, height, format (4 each), line length (8).
  const auto withField = [&](size_t offset, int32_t value) {
    std::string bytes = whole;
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header cut short", whole.substr(0, 20)},
      {"last pixel missing", whole.substr(0, whole.size() - 1)},
      {"a byte too many", whole + "x"},
      {"another magic", "X" + whole.substr(1)},
      {"key longer than the file", withField(8, 1 << 30)},
      {"width past the lines", withField(12, 2000)},
      {"no height", withField(16, 0)},
      {"negative width", withField(12, -20)},
      {"indexed format", withField(20, QImage::Format_Indexed8)},
      {"unknown format", withField(20, 1000)},
  };
  for (const Case& c : cases) EXPECT_TRUE(readBack(c.bytes).isNull()) << c.what;
  EXPECT_EQ(readBack(whole), image);
}

TEST(PixelCache, AnImageReadBackOutlivesItsFileBeingCutShortReplacedOrRemoved) {
  QTemporaryDir dir;
  const PixelCache cache(folderOf(dir));
  const std::filesystem::path file = folderOf(dir) / "slot.pixels";
  const QImage first = sample(64, 48, QImage::Format_RGB32);
  const QImage second = sample(48, 64, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(cache.Save("slot", "key", first));
  const QImage kept = cache.Load("slot", "key");
  // Cut short in place, as another program may leave it: pixels mapped from the file would
  // fault the program when drawn.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  EXPECT_EQ(kept, first);
  EXPECT_TRUE(cache.Load("slot", "key").isNull());
  ASSERT_TRUE(cache.Save("slot", "key", first));
  const QImage keptAgain = cache.Load("slot", "key");
  ASSERT_TRUE(cache.Save("slot", "key", second));
  EXPECT_EQ(keptAgain, first);
  EXPECT_EQ(cache.Load("slot", "key"), second);
  std::filesystem::remove(file);
  EXPECT_EQ(kept, first);
  EXPECT_TRUE(cache.Load("slot", "key").isNull());

  // Drawing on a copy leaves the kept bytes alone: the copy gets pixels of its own.
  QImage drawnOn = kept;
  QPainter(&drawnOn).fillRect(0, 0, 10, 10, Qt::red);
  EXPECT_EQ(kept, first);
}

TEST(PixelCache, KeepsNothingWithoutAWritableFolder) {
  const PixelCache none;
  EXPECT_FALSE(none.Keeps());
  EXPECT_FALSE(none.Save("slot", "key", sample(4, 4, QImage::Format_RGB32)));
  EXPECT_TRUE(none.Load("slot", "key").isNull());

  QTemporaryDir dir;
  const std::filesystem::path file = folderOf(dir) / "a file";
  std::ofstream(file) << "not a folder";
  const PixelCache underAFile(file / "cache");
  EXPECT_FALSE(underAFile.Save("slot", "key", sample(4, 4, QImage::Format_RGB32)));
  EXPECT_TRUE(underAFile.Load("slot", "key").isNull());
}

TEST(PixelCache, LivesInTheUsersCacheFolder) {
  struct Case {
    const char* cacheHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/var/tmp/cache", "/home/someone", "/var/tmp/cache/mirolt-viewer"},
      {"relative/cache", "/home/someone", "/home/someone/.cache/mirolt-viewer"},
      {nullptr, "/home/someone", "/home/someone/.cache/mirolt-viewer"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    test::ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
    test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PixelCacheFolder(), std::filesystem::path(c.folder)) << (c.cacheHome ? c.cacheHome : "unset");
  }
}

}  // namespace
}  // namespace mirolt::app
